#pragma once

#include <QString>
#include <QWidget>

class QLabel;
struct Prompts;

// Stands in for the original embedded-object container: it takes up a saved reference file,
// shows the icon of its file type with the label "Document", and opens the file in the
// desktop's own application for it on a double click (or Enter). The word processor is
// started apart from the program, so nothing here can end it and lose the teacher's edits.
class DocumentIcon : public QWidget {
    Q_OBJECT
public:
    DocumentIcon(Prompts& prompts, QWidget* parent);

    // Takes up `path` in place of any file held before.
    void createFromFile(const QString& path);
    // Lets go of the file; a word processor already opened on it goes on running.
    void close();
    QString file() const { return path_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void open();

    Prompts& prompts;
    QString path_;
    QLabel* icon_;
    QLabel* label_;
};
