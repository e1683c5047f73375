#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How the program speaks to the teacher and asks its questions. The windows give the message
// boxes and the desktop; tests record and answer instead, so that what needs no window is
// tested without one.
struct Prompts {
    // Tells the teacher about a file that is missing, short or could not be written.
    std::function<void(const QString& message)> warn;
    // Tells the teacher news that is no fault: how the school has set TALV up.
    std::function<void(const QString& message)> tell;
    // Asks a question that "yes" or "no" answers; true for "yes".
    std::function<bool(const QString& question)> ask;
    // Asks a question that one of `answers` (the captions of its buttons) answers, `preferred`
    // the default; the last answer is the one Escape gives, so it must be the one that loses
    // nothing. Gives the index of the answer.
    std::function<int(const QString& question, const QStringList& answers, int preferred)> choose;
    // Asks for one of `items`, the first preferred; -1 when the teacher cancels.
    std::function<int(const QString& question, const QStringList& items)> pick;
    // Opens a saved file in the desktop's application for it; false when none would.
    std::function<bool(const QString& path)> openDocument;
    // Does `work` on a file of `size` bytes, off the window's thread behind a progress dialog
    // that says `label` when the file is large. Without it the work is done where it stands.
    std::function<void(const QString& label, qint64 size, const std::function<void()>& work)>
        workOnFile;

    // Asks whether what is not saved is to be saved first: "Save", "Discard" or "Cancel".
    enum class SaveAnswer { Save, Discard, Cancel };
    SaveAnswer askToSave(const QString& question) const;
};
