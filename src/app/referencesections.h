#pragma once

#include "core/destination.h"
#include "toolkit/builtonuse.h"

#include <QObject>

#include <array>
#include <memory>

class Form1;
class QCheckBox;
class QDockWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RFMODULE;

// The main window's additions for where the reference goes. The reference text stays the
// walk's own: for UCAS it is section 3, and sections 1 and 2 have boxes of their own beside
// it, each with a command that copies it for the portal. The status bar counts the reference
// as UCAS counts it against the destination's limit, and what is saved, printed and handed to
// the word processor is put together here: the sections under their headings, or a letter in
// the school's frame, or the text as it stands.
class ReferenceSections : public QObject {
    Q_OBJECT
public:
    ReferenceSections(RFMODULE& module, Form1& main);

    // The walk begins: the boxes and the count for the destination the preparation form took,
    // section 1 from the school statement, section 2 empty and not agreed to.
    void begin();
    // The reference is done with: the boxes go with the reference text.
    void hide();

    // Section 2 as it may be kept: its text once the student has agreed, else nothing.
    QString agreedSection2() const;
    // A section 2 kept before, agreed to.
    void restoreSection2(const QString& text);
    // A UCAS reference saved before keeps the section 1 it was saved with; none: the school's.
    void restoreSection1(const QString& text);
    // The sections as they go to UCAS: section 2 only once agreed to, and `section3`, the
    // reference text as the caller takes it from its box.
    destination::SectionTexts sections(const QString& section3) const;
    destination::SectionTexts sections() const;
    // The reference as it is saved, printed and handed on, from `text`, the reference text as
    // the caller takes it from its box; "as the bank writes it", `text` itself.
    QString finished(const QString& text) const;
    // "312 characters over UCAS's 4,000"; empty within the destination's limit.
    QString overLimit() const;

    // The panel of the sections beside the reference text, built the first time it is asked
    // for: most references are not for UCAS.
    QDockWidget* dock();
    QPlainTextEdit* section1(); // the school statement, written in its own window
    QPlainTextEdit* section2();
    QCheckBox* consent(); // "the student has agreed that this is shared"
    QPushButton* copy(int section);
    QLabel* count; // in the status bar: "Section 3: 2,917 · in all 3,702 of 4,000"

Q_SIGNALS:
    // Section 2, or whether the student agreed to it, changed.
    void section2Changed();

private:
    struct Panel {
        QDockWidget* dock;
        QPlainTextEdit* section1;
        QPlainTextEdit* section2;
        QCheckBox* consent;
        std::array<QPushButton*, destination::Sections> copy;
    };
    std::unique_ptr<Panel> buildPanel();
    QString boxText(QPlainTextEdit* Panel::*box) const; // a box's text; empty before it is built
    bool agreed() const;

    void recount();
    void recheck();
    void copySection(int section);
    qsizetype total() const;
    int limit() const;

    RFMODULE& m;
    Form1& main;
    BuiltOnUse<Panel> panel;
};
