#pragma once

#include <QMainWindow>

class QListWidget;
class RFMODULE;

// The sentence text editor: rewrites the stored wordings of the sentence bank.
class rf3 : public QMainWindow {
    Q_OBJECT
public:
    explicit rf3(RFMODULE& module);

    QListWidget* List1; // the sentence types
    QListWidget* List3; // the placeholder legend

private:
    RFMODULE& m;
};
