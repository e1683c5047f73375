#pragma once

#include <QString>

// The steps of writing a reference that reach beyond the preparation and choice forms: to the
// main window's reference text and to the sentences shown. The program's module takes them.
class Composing {
public:
    virtual ~Composing() = default;

    // "ok - proceed with reference" begins: the main window's reference text is emptied. False
    // when the teacher, asked first about words not saved, went back to the walk instead, and
    // the preparation form is to take nothing.
    virtual bool clearReferenceForWalk() = 0;
    // And ends: the choice form shows sentence 1 for the student, the reference text is shown.
    virtual void beginWalk() = 0;
    // "cancel - return to menu": the main window returns to its resting look.
    virtual void leavePreparation() = 0;
    // A wording chosen on the choice form, from variant `variant`, `edited` when it was typed
    // into: it is taken for the sentence and goes at the end of the reference text.
    virtual void takeWording(int variant, const QString& wording, bool edited) = 0;
    // "cancel" on the choice form: the preparation form offers the way on.
    virtual void backToPreparation() = 0;
};
