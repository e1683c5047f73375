/*
 * Lists the saved texts of a reference, shows how the chosen one differs from the text as it is
 * now, and offers to put it back. open() takes the versions and the current text, fills the list
 * and shows the window; a change of row then leads to showDifference(), which fills the right-hand
 * pane and the summary. The rows of the list and the entries of kept share one order, so a row
 * number is an index into both. The window replaces no text itself: putBack() hands the chosen one
 * to whatever is connected.
 */
#include "compose/versionswindow.h"

#include "core/worddiff.h"
#include "toolkit/toolkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

using toolkit::make;

VersionsWindow::VersionsWindow()
{
    setObjectName(QStringLiteral("versionswindow"));
    setWindowTitle(QStringLiteral("earlier versions"));
    resize(820, 460);

    versions = new QListWidget(this);
    toolkit::setUp(versions, QStringLiteral("versions"), QStringLiteral("versions saved"));
    auto* versionsLabel = new QLabel(QStringLiteral("versions saved"), this);
    versionsLabel->setBuddy(versions);
    difference = new QTextBrowser(this);
    toolkit::setUp(difference, QStringLiteral("difference"),
                   QStringLiteral("changed since this version"));
    auto* differenceLabel = new QLabel(
        QStringLiteral("changed since this version (struck through: gone since; underlined: new "
                       "since)"),
        this);
    differenceLabel->setWordWrap(true);
    differenceLabel->setBuddy(difference);
    summary = make<QLabel>(this, QStringLiteral("summary"), QString());
    summary->setWordWrap(true);
    putBackButton =
        make<QPushButton>(this, QStringLiteral("putback"), QStringLiteral("put this version back"));
    closeButton = make<QPushButton>(this, QStringLiteral("close"), QStringLiteral("close"));

    auto* left = new QVBoxLayout;
    left->addWidget(versionsLabel);
    left->addWidget(versions, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(differenceLabel);
    right->addWidget(difference, 1);
    right->addWidget(summary);
    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 1);
    panes->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(putBackButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    // Connected after all the widgets exist, since showDifference() reads the list and writes to
    // the button, the pane and the summary.
    connect(versions, &QListWidget::currentRowChanged, this, &VersionsWindow::showDifference);
    connect(putBackButton, &QPushButton::clicked, this, [this] {
        const int row = versions->currentRow();
        // currentRow() is -1 while nothing is chosen, which must not reach kept[row].
        if (row < 0 || row >= kept.size())
            return;
        // Hidden before the signal, so that the window is out of the way when directly connected
        // receivers run.
        hide();
        Q_EMIT putBack(kept[row].text);
    });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::hide);
}

void VersionsWindow::open(const QList<referencerecord::Version>& saved, const QString& current)
{
    kept = saved;
    // The versions are expected oldest first; reversed, the latest save gets row 0. The list must
    // be filled from kept after this, or the rows would point at other versions.
    std::reverse(kept.begin(), kept.end());
    now = current;
    versions->clear();
    const QLocale english(QLocale::English);
    // Two saves of one day are told apart by their time and their first words.
    for (const referencerecord::Version& v : std::as_const(kept)) {
        // Line breaks become single spaces, so each entry stays on one line. An opening of 40
        // characters is shown whole; one of 41 is cut to 40 and gets the dots.
        const QString opening = v.text.simplified();
        versions->addItem(
            english.toString(v.saved, QStringLiteral("d MMMM yyyy, HH:mm:ss")) +
            QStringLiteral(": ") +
            (opening.size() > 40 ? opening.left(40) + QStringLiteral("...") : opening));
    }
    versions->setCurrentRow(kept.isEmpty() ? -1 : 0);
    // With no versions the row stays at -1 and currentRowChanged need not fire, so the pane, the
    // summary and the button are brought up to date here.
    showDifference();
    show();
    raise();
    activateWindow();
    versions->setFocus();
}

void VersionsWindow::showDifference()
{
    const int row = versions->currentRow();
    putBackButton->setEnabled(row >= 0);
    if (row < 0 || row >= kept.size()) {
        difference->clear();
        summary->clear();
        return;
    }
    const QList<worddiff::Piece> pieces =
        worddiff::readable(worddiff::differences(kept[row].text, now));
    difference->setHtml(worddiff::toHtml(pieces));
    // What a screen reader reads: the changes in words, not the look of the text.
    difference->setAccessibleDescription(worddiff::describe(pieces));
    // Counts the pieces that are not Same, not words or characters: a piece counts once however
    // long it is.
    const qsizetype changed = std::count_if(pieces.cbegin(), pieces.cend(), [](const auto& p) {
        return p.kind != worddiff::Piece::Same;
    });
    summary->setText(changed == 0 ? QStringLiteral("The text now is this version's.")
                                  : QStringLiteral("%1 changes since this version.").arg(changed));
}
