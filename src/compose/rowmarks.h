#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class QLabel;

// The strip at the end of a row of the choice form: small marks about the row's wording, one
// above the other, each saying more in its tool tip. A mark shows only while it has something
// to say; the Tab key reaches it after the form's own controls and shows its tip.
class RowMarks : public QWidget {
public:
    explicit RowMarks(QWidget* parent);

    // A new mark, hidden until it is given a tip: `icon`, or without one a badge, a short text
    // drawn light on dark.
    QLabel* addMark(const QIcon& icon, const QString& objectName, const QString& accessibleName);
    // Shows `mark` with `tip`, also told to a screen reader, or hides it when `tip` is empty; a
    // badge shows `badge` ("3×").
    void setTip(QLabel* mark, const QString& tip, const QString& badge = QString());

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();

    struct Mark {
        QLabel* label;
        QIcon icon;
        QString badge;
        QString drawn; // the badge its pixmap shows
    };
    QPixmap badgeOf(const QString& text, int side) const;
    QList<Mark> marks;
};
