/*
 * Gives the choice form and two buttons their keyboard shortcuts, and each wording box a
 * description for screen readers. Shortcuts belong to the form or button they act on and go when
 * it does. Attach once to each: a second shortcut on the same key in one window makes the key
 * ambiguous, and activated is then not sent.
 */
#include "compose/composingwalk.h"

#include "compose/rf5.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace composingwalk {

void pressWith(QPushButton* button, QKeyCombination key)
{
    // A shortcut belonging to the button works only while the button is visible and enabled.
    auto* shortcut = new QShortcut(QKeySequence(key), button);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::animateClick);
    button->setToolTip(QKeySequence(key).toString(QKeySequence::NativeText));
}

void attach(rf5& choice)
{
    for (int i = 0; i < 10; ++i) {
        const QString number = QString::number(i + 1);
        // The remainder puts the tenth wording on the 0 key: i = 0 gives Alt+1, i = 9 gives Alt+0.
        const QKeySequence key(Qt::ALT | Qt::Key(Qt::Key_0 + (i + 1) % 10));
        auto* shortcut = new QShortcut(key, &choice);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &choice,
                         [&choice, i] { choice.Label2_Click(i); });
        choice.Label2[i]->setToolTip(key.toString(QKeySequence::NativeText) +
                                     QStringLiteral(" chooses this wording"));

        QPlainTextEdit* wording = choice.Text1[i];
        // Run once below and again whenever the variant's name is edited, so the description stays
        // current: "3, brief", or just "3" while the name is blank.
        const auto describe = [&choice, wording, number, i] {
            const QString name = choice.variantName(i).simplified();
            wording->setAccessibleDescription(
                name.isEmpty() ? number : number + QStringLiteral(", ") + name);
        };
        if (auto* line = qobject_cast<QLineEdit*>(choice.Text2[i]))
            QObject::connect(line, &QLineEdit::textChanged, wording, describe);
        else
            QObject::connect(static_cast<QPlainTextEdit*>(choice.Text2[i]),
                             &QPlainTextEdit::textChanged, wording, describe);
        describe();
    }
}

void attach(QPushButton* nextSentence, QPushButton* undoLastSentence)
{
    pressWith(nextSentence, Qt::ALT | Qt::Key_N);
    pressWith(undoLastSentence, Qt::ALT | Qt::Key_U);
}

} // namespace composingwalk
