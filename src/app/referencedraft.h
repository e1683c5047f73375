#pragma once

#include "state/reference.h"

#include <QObject>
#include <QTimer>

class Form1;
class RFMODULE;

// Keeps the reference on show in its record (state/reference.h) at most a second after each
// change, so that a crash or a power cut loses none of it, and shows a record again: one left
// open by a TALV that ended unasked is offered back at the next start, and one the teacher
// kept for later or saved can be taken up again.
class ReferenceDraft : public QObject {
    Q_OBJECT
public:
    ReferenceDraft(RFMODULE& module, Form1& main);

    // The walk of a new reference begins: it gets a record of its own.
    void begin();
    // Something of the reference changed: its text, the sentence reached, whether it is saved.
    void changed();
    // The reference is being saved: its record holds what the windows hold, not yet written.
    void holdForSave();
    // The reference was written to `file`: the record keeps the version, after the file and
    // the history, so that a crash between them leaves nothing that claims more than is so.
    void saved(const QString& file);
    // The teacher discards the reference as it stands: a reference never saved leaves no
    // record, one saved before goes back to how it was saved.
    void discard();
    // The teacher keeps it for later, unfinished: its record holds it as it stands, and the
    // text on show is no longer unsaved.
    void keepForLater();
    bool keptForLater(const QString& text) const;
    // The reference is done with: its record stays as it stands.
    void close();
    // The record as things stand, at once: the program is ending (a desktop logout asks
    // nothing, and there may be no second to wait). The record stays named as open, so that
    // the next start offers it.
    void keepNow();
    // At start, before anything is written: the record that a TALV left open unsaved is
    // offered back (a draft an older TALV left becomes a record first).
    void offer();
    // Shows a kept reference again: an unfinished one resumes at the sentence reached, a
    // saved one reopens with its result buttons.
    void show(const QString& path, const referencerecord::Record& record);

    // A reference file with no record, whose text is `record`'s, saved at `saved`: it is shown as
    // written, with a record of its own from now on. With no student known, it awaits one from
    // the preparation form.
    void adopt(referencerecord::Record record, const QDateTime& saved);
    bool awaitingStudent() const { return awaiting; }
    // The preparation form has taken the student of the reference on show.
    void takeStudent();

    // The walk is under way: sentences remain to be chosen.
    bool walking() const;

private:
    void setFolder();
    referencerecord::Record current() const;
    void restore(const referencerecord::Record& kept);
    void adoptOlderDraft();
    // Tells a record that could not be written, once; by default the record on show.
    void tell(const fileio::Outcome& kept, const QString& path = QString());

    RFMODULE& m;
    Form1& main;
    QTimer timer;
    QString told;          // the last problem told, so that it is told once
    QString keptText;      // the text as the teacher kept it for later; null when not
    bool showing = false;  // while a record is put on show, its own changes are not news
    bool awaiting = false; // the reference on show awaits its student
};
