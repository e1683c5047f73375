#pragma once

#include <QWidget>

class RFMODULE;

// The sentence choice form: the ten wordings of the sentence being written.
class rf5 : public QWidget {
    Q_OBJECT
public:
    explicit rf5(RFMODULE& module);

private:
    RFMODULE& m;
};
