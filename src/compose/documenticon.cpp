/*
 * Keeps the path of one saved file, and that path decides what the widget does. createFromFile
 * sets the path and the icon together, and close empties both. A left double click and the Enter
 * keys both end in open, which does nothing while the path is empty.
 */
#include "compose/documenticon.h"

#include "state/prompts.h"
#include "toolkit/toolkit.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QMouseEvent>

namespace {

// The type's own icon where the desktop has an icon theme, else its generic one, else the
// icon Qt always has for a file.
QIcon iconFor(const QString& path)
{
    // Judged by the file's name alone: the contents are not read, so a wrong extension gives the
    // wrong icon.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QIcon fallback = QIcon::fromTheme(QStringLiteral("x-office-document"),
                                            QFileIconProvider().icon(QFileInfo(path)));
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
}

} // namespace

DocumentIcon::DocumentIcon(Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts(prompts), icon_(new QLabel(this)), label_(new QLabel(this))
{
    // A plain QWidget takes no keyboard focus, and without it keyPressEvent would not be reached
    // by Tab or a click.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Double click to open the reference in your word processor"));
    toolkit::setCaption(label_, QStringLiteral("Document"));
    label_->setFont(toolkit::font(QStringLiteral("MS Sans Serif"), 8.25));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->addWidget(icon_);
    row->addWidget(label_, 1);
}

void DocumentIcon::createFromFile(const QString& path)
{
    path_ = path;
    // Four pixels less than the widget's height, but at least 16: a height of 30 gives 26, a
    // height of 12 gives 16. A later resize does not redraw the icon.
    const int side = qMax(16, height() - 4);
    icon_->setPixmap(iconFor(path).pixmap(side, side));
}

void DocumentIcon::close()
{
    path_.clear();
    icon_->clear();
}

void DocumentIcon::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        open();
}

void DocumentIcon::keyPressEvent(QKeyEvent* event)
{
    // Return is the main key, Enter the one on the keypad.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        open();
    else
        QWidget::keyPressEvent(event);
}

void DocumentIcon::open()
{
    // The warning is reached only when there is a path and openDocument returns false for it.
    if (path_.isEmpty() || prompts.openDocument(path_))
        return;
    prompts.warn(QStringLiteral("The reference file \"%1\" could not be opened: the desktop has no "
                                "program set to open it. The file is saved; open it from your word "
                                "processor instead.")
                     .arg(QDir::toNativeSeparators(path_)));
}
