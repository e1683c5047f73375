#pragma once

#include "core/referencerecord.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class QTextBrowser;

// "earlier versions...": the texts a reference was saved with, the last first; the one chosen
// is shown word by word against the text as it is now (struck through: gone since; underlined:
// new since), and can be put back.
class VersionsWindow : public QWidget {
    Q_OBJECT
public:
    VersionsWindow();

    // Shows the window in front with `versions`, compared with `current`.
    void open(const QList<referencerecord::Version>& versions, const QString& current);

    QListWidget* versions;      // "versions saved"
    QTextBrowser* difference;   // "changed since this version"
    QLabel* summary;            // "12 words differ from the text now", or that none do
    QPushButton* putBackButton; // "put this version back"
    QPushButton* closeButton;   // "close"

Q_SIGNALS:
    // The teacher puts back the version holding `text`.
    void putBack(const QString& text);

private:
    void showDifference();

    QList<referencerecord::Version> kept; // the last first, as listed
    QString now;
};
