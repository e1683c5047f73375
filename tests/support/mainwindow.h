#pragma once

#include "app/form1.h"
#include "compose/documenticon.h"

#include <QPlainTextEdit>
#include <QPushButton>

// The main window's own controls, found as a test finds any control: by their names. Only the
// window's surface is searched, as windows it owns may name their controls alike.

template <typename Control> Control* mainControl(const Form1& main, const QString& name)
{
    auto* control = main.centralWidget()->findChild<Control*>(name, Qt::FindDirectChildrenOnly);
    if (!control)
        qFatal("The main window has no control %s", qPrintable(name));
    return control;
}

inline QPlainTextEdit* text1(const Form1& main) // the reference text
{
    return mainControl<QPlainTextEdit>(main, QStringLiteral("Text1"));
}
inline QPlainTextEdit* text2(const Form1& main) // the message line
{
    return mainControl<QPlainTextEdit>(main, QStringLiteral("Text2"));
}
inline QPushButton* command1(const Form1& main) // "ok"
{
    return mainControl<QPushButton>(main, QStringLiteral("Command1"));
}
inline QPushButton* command2(const Form1& main) // "repeat -  same student"
{
    return mainControl<QPushButton>(main, QStringLiteral("Command2"));
}
inline QPushButton* command3(const Form1& main) // "load reference with MSWORD"
{
    return mainControl<QPushButton>(main, QStringLiteral("Command3"));
}
inline QPushButton* command4(const Form1& main) // "print this reference"
{
    return mainControl<QPushButton>(main, QStringLiteral("Command4"));
}
inline QPushButton* command6(const Form1& main) // "next sentence"
{
    return mainControl<QPushButton>(main, QStringLiteral("Command6"));
}
inline QPushButton* command7(const Form1& main) // "undo last sentence"
{
    return mainControl<QPushButton>(main, QStringLiteral("Command7"));
}
inline DocumentIcon* ole1(const Form1& main) // the word-processor document icon
{
    return mainControl<DocumentIcon>(main, QStringLiteral("OLE1"));
}
