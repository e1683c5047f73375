#pragma once

#include <QWidget>

class QListWidget;
class RFMODULE;

// The names editor: renames the sentence types and their variants.
class rf6 : public QWidget {
    Q_OBJECT
public:
    explicit rf6(RFMODULE& module);

    QListWidget* List1; // the sentence types

private:
    RFMODULE& m;
};
