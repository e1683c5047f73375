/*
 * Lists the saved references, narrows them as the teacher types, and reports the one to open.
 * open() reads the folder once into the listing; showRecords() then rebuilds the rows from that
 * copy at each change of the search text, without reading the folder again. Enter in the search
 * box, activating a row and the open button all lead to openCurrent(), which emits chosen(). A
 * file picked through the dialog takes its own way out, by fileChosen(). In both cases the window
 * hides first and leaves the opening to whoever receives the signal.
 */
#include "compose/openreferencewindow.h"

#include "toolkit/toolkit.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

using toolkit::make;

namespace {

// Holds the record's path in column 0 of its row, for openCurrent() to find the record by.
constexpr int PathRole = Qt::UserRole;

} // namespace

OpenReferenceWindow::OpenReferenceWindow()
{
    setObjectName(QStringLiteral("openreferencewindow"));
    setWindowTitle(QStringLiteral("open a reference"));
    resize(760, 460);

    find = make<QLineEdit>(this, QStringLiteral("find"), QString());
    auto* findLabel = new QLabel(QStringLiteral("find a student or class"), this);
    findLabel->setBuddy(find);
    find->setClearButtonEnabled(true);

    references = new QTreeWidget(this);
    toolkit::setUp(references, QStringLiteral("references"), QStringLiteral("references"));
    references->setHeaderLabels({QStringLiteral("student"), QStringLiteral("class"),
                                 QStringLiteral("destination"), QStringLiteral("state"),
                                 QStringLiteral("last change")});
    references->setRootIsDecorated(false);
    references->setUniformRowHeights(true);
    references->setAllColumnsShowFocus(true);
    references->header()->setStretchLastSection(true);
    references->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    message = make<QLabel>(this, QStringLiteral("message"), QString());
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    openButton = make<QPushButton>(this, QStringLiteral("open"), QStringLiteral("open"));
    fileButton = make<QPushButton>(this, QStringLiteral("file"), QStringLiteral("a file..."));
    closeButton = make<QPushButton>(this, QStringLiteral("close"), QStringLiteral("close"));
    openButton->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(findLabel);
    top->addWidget(find, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(fileButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(references, 1);
    layout->addWidget(message);
    layout->addLayout(buttons);

    // Only the function held at the moment of the click is called, so one assigned after
    // construction takes the place of this dialog.
    chooseFile = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("open a reference file"), folder,
                                            QStringLiteral("references (*.doc);;all files (*)"));
    };

    connect(find, &QLineEdit::textChanged, this, &OpenReferenceWindow::showRecords);
    // Enter in the search box opens the first found.
    connect(find, &QLineEdit::returnPressed, this, &OpenReferenceWindow::openCurrent);
    // Down from the search box goes into the list, as in a find bar.
    find->installEventFilter(this);
    connect(references, &QTreeWidget::itemActivated, this, &OpenReferenceWindow::openCurrent);
    connect(references, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { openButton->setEnabled(item); });
    connect(openButton, &QPushButton::clicked, this, &OpenReferenceWindow::openCurrent);
    connect(fileButton, &QPushButton::clicked, this, [this] {
        // A cancelled dialog gives an empty name, and this window then stays as it was.
        const QString file = chooseFile(filesFolder);
        if (file.isEmpty())
            return;
        hide();
        Q_EMIT fileChosen(file);
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::hide);
}

void OpenReferenceWindow::open(const QString& folder)
{
    // An empty folder is not an error: it leaves the listing empty and makes showRecords() say
    // where the references are kept.
    keptElsewhere = folder.isEmpty();
    listing = keptElsewhere ? referencerecord::Listing{} : referencerecord::list(folder);
    // The listing must be in place by now: clearing a search left from last time emits
    // textChanged, which runs showRecords() at once. With the box already empty no signal comes,
    // hence the call below.
    find->clear();
    showRecords();
    show();
    raise();
    activateWindow();
    find->setFocus();
}

void OpenReferenceWindow::showRecords()
{
    references->clear();
    const QString wanted = find->text().trimmed();
    // Month names stay English, like the rest of the window, whatever the desktop's language.
    const QLocale english(QLocale::English);
    for (const referencerecord::Listed& listed : std::as_const(listing.records)) {
        const referencerecord::Record& r = listed.record;
        const QString name = r.student().full().trimmed();
        // Part of a name or class is enough, in either case of letters: "col" finds Ann Cole,
        // "10B" finds class 10b. An empty search keeps every record.
        if (!wanted.isEmpty() && !name.contains(wanted, Qt::CaseInsensitive) &&
            !r.className.contains(wanted, Qt::CaseInsensitive))
            continue;
        // Giving the tree as parent appends the row to it; the tree then owns the row, and the
        // clear() above deletes it next time. The texts follow the order of the header labels.
        auto* item = new QTreeWidgetItem(
            references,
            {name, r.className, destination::nameOf(r.destination), referencerecord::describe(r),
             english.toString(r.changed, QStringLiteral("d MMMM yyyy, HH:mm"))});
        item->setData(0, PathRole, listed.path);
    }
    // The first row found becomes current, which is what lets Enter in the search box open it.
    if (references->topLevelItemCount() > 0)
        references->setCurrentItem(references->topLevelItem(0));
    // Set here as well as by currentItemChanged, which is not emitted when there was no current
    // row before and there is none now.
    openButton->setEnabled(references->currentItem());
    QStringList said;
    // At most one of these three is said, the widest reason first, so an empty folder is not
    // blamed on the search. Damaged records are reported after it, whatever the search.
    if (keptElsewhere)
        said << QStringLiteral("Another TALV of yours is running and keeps the references: open "
                               "them there.");
    else if (listing.records.isEmpty())
        said << QStringLiteral("No reference has been begun yet.");
    else if (references->topLevelItemCount() == 0)
        said << QStringLiteral("No reference is for a student or class with \"%1\".").arg(wanted);
    for (const QString& kept : std::as_const(listing.damaged))
        said << QStringLiteral("A damaged record was kept aside as %1.").arg(kept);
    message->setText(said.join(u' '));
    message->setVisible(!said.isEmpty());
}

bool OpenReferenceWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The type is checked before the cast, since only a key press is a QKeyEvent.
    if (watched == find && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        // Only the focus moves: the first row stays current, and a second Down goes to the next.
        // Returning true keeps the key from the search box.
        references->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OpenReferenceWindow::openCurrent()
{
    const QTreeWidgetItem* item = references->currentItem();
    if (!item)
        return;
    const QString path = item->data(0, PathRole).toString();
    // Found by path because a search makes row numbers differ from places in the listing: if only
    // the third and sixth records match, they stand in rows 0 and 1.
    for (const referencerecord::Listed& listed : std::as_const(listing.records)) {
        if (listed.path == path) {
            hide();
            Q_EMIT chosen(listed.path, listed.record);
            // Leaves the loop straight after the signal, as a receiver that calls open() replaces
            // the listing being walked.
            return;
        }
    }
}
