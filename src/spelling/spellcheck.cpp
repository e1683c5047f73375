#include "spelling/spellcheck.h"

#include "spelling/speller.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace spelling {

namespace {

constexpr int MostSuggestions = 8;

// What the spelling found in a block when it was last marked.
struct CheckedBlock : QTextBlockUserData {
    Speller::Checked checked;
};

class Highlighter : public QSyntaxHighlighter {
public:
    Highlighter(QTextDocument* document, Speller& speller)
        : QSyntaxHighlighter(document), speller(speller)
    {
        misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        misspelt.setUnderlineColor(Qt::red);
        QObject::connect(&speller, &Speller::wordsAccepted, this, [this] {
            // Marking again changes no text: the box must not report a change.
            const QSignalBlocker quiet(this->document());
            rehighlight();
        });
    }

protected:
    void highlightBlock(const QString& text) override
    {
        // A key press checks again only the sentences it touched, not the whole paragraph.
        auto* block = static_cast<CheckedBlock*>(currentBlockUserData());
        if (!block) {
            block = new CheckedBlock;
            setCurrentBlockUserData(block);
        }
        speller.recheck(block->checked, text);
        for (const Word& w : block->checked.misspelt)
            setFormat(int(w.start), int(w.length), misspelt);
    }

private:
    Speller& speller;
    QTextCharFormat misspelt;
};

// The box's own context menu, with the spelling actions first when the menu is opened on a
// misspelt word: by the mouse on the word, or by the keyboard with the cursor in it.
class ContextMenu : public QObject {
public:
    ContextMenu(QPlainTextEdit* box, Speller& speller) : QObject(box), box(box), speller(speller)
    {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        // The mouse's menu comes through the viewport, the keyboard's to the box itself.
        const auto* request = static_cast<QContextMenuEvent*>(event);
        const QPoint inViewport =
            watched == box ? box->viewport()->mapFrom(box, request->pos()) : request->pos();
        const QTextCursor at = request->reason() == QContextMenuEvent::Mouse
                                   ? box->cursorForPosition(inViewport)
                                   : box->textCursor();
        QMenu* menu = box->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        offerSpelling(menu, at);
        menu->popup(request->globalPos());
        return true;
    }

private:
    void offerSpelling(QMenu* menu, const QTextCursor& at)
    {
        const QTextBlock block = at.block();
        const qsizetype inBlock = at.position() - block.position();
        for (const Word& w : speller.misspellings(block.text())) {
            if (inBlock < w.start || inBlock > w.start + w.length)
                continue;
            QTextCursor word(box->document());
            word.setPosition(block.position() + int(w.start));
            word.setPosition(block.position() + int(w.start + w.length), QTextCursor::KeepAnchor);
            const QString misspelt = word.selectedText();
            QAction* first = menu->actions().value(0);
            const QStringList suggestions = speller.suggestions(misspelt).mid(0, MostSuggestions);
            for (const QString& suggestion : suggestions) {
                QAction* mend = new QAction(suggestion, menu);
                connect(mend, &QAction::triggered, box,
                        [word, suggestion]() mutable { word.insertText(suggestion); });
                menu->insertAction(first, mend);
            }
            if (suggestions.isEmpty()) {
                QAction* none = new QAction(QStringLiteral("no suggestions"), menu);
                none->setEnabled(false);
                menu->insertAction(first, none);
            }
            QAction* ignore = new QAction(QStringLiteral("ignore"), menu);
            connect(ignore, &QAction::triggered, menu,
                    [this, misspelt] { speller.ignore(misspelt); });
            menu->insertAction(first, ignore);
            QAction* add = new QAction(QStringLiteral("add to dictionary"), menu);
            connect(add, &QAction::triggered, menu,
                    [this, misspelt] { speller.addToDictionary(misspelt); });
            menu->insertAction(first, add);
            menu->insertSeparator(first);
            return;
        }
    }

    QPlainTextEdit* box;
    Speller& speller;
};

} // namespace

void checkAsTyped(QPlainTextEdit* box, Speller& speller)
{
    new Highlighter(box->document(), speller);
    new ContextMenu(box, speller);
}

} // namespace spelling
