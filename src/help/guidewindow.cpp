/*
 * Shows the guide, Markdown text built into the program's resources, in a window of its own.
 */
#include "help/guidewindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

GuideWindow::GuideWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("guide"));
    setWindowTitle(QStringLiteral("guide to TALV"));
    // Closing deletes the window, so a pointer kept to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("guidetext"));
    text->setAccessibleName(QStringLiteral("guide"));
    QFile guide(QStringLiteral(":/help/guide.md"));
    if (guide.open(QIODevice::ReadOnly))
        text->setMarkdown(QString::fromUtf8(guide.readAll()));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    resize(640, 560);
}
