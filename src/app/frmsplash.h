#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class RFMODULE;

// The splash window: flashes its title, then creates the other windows and loads the data.
class frmsplash : public QWidget {
    Q_OBJECT
public:
    // The length of one of the four pauses, in milliseconds.
    static inline int pauseMs = 200;

    explicit frmsplash(RFMODULE& module);

    void Form_Load();
    void Text1_GotFocus();

    QLabel* Label1; // the title
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Text1; // the maker's notice

private:
    RFMODULE& m;
    bool started = false;
};
