#pragma once

#include "core/draft.h"

#include <QObject>
#include <QTimer>

class Form1;
class RFMODULE;

// Keeps the reference being written in a draft file in the data folder while it is not saved,
// at most a second after each change, so that a crash or a power cut loses none of it; the
// next start offers it back. A reference saved or discarded leaves no draft.
class ReferenceDraft : public QObject {
    Q_OBJECT
public:
    ReferenceDraft(RFMODULE& module, Form1& main);

    // Something of the reference changed: its text, the sentence reached, whether it is saved.
    void changed();
    // The teacher discards the reference as it stands: no draft stays for it.
    void discard();
    // The draft as things stand, at once: the program is ending (a desktop logout asks
    // nothing, and there may be no second to wait).
    void keepNow();
    // At start, before anything is written: a draft that a TALV left unsaved is offered back.
    void offer();

private:
    QString path() const;
    bool worthKeeping() const;
    draft::Draft current() const;
    void restore(const draft::Draft& kept);

    RFMODULE& m;
    Form1& main;
    QTimer timer;
    QString discardedText; // the text as the teacher discarded it
    QString keptIn;        // the file the draft was last written to
    QString told;          // the last problem told, so that it is told once
};
