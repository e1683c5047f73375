#pragma once

#include "platform/programs.h"
#include "platform/registry.h"

#include <QDialog>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
struct Prompts;

// The About box: the program's name, maker and version, and a button that starts the
// system's information program. Built afresh at each opening and destroyed by "OK".
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // A window of `owner`: it has no task bar entry of its own.
    frmAbout(Prompts& prompts, QWidget* owner);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    std::array<QFrame*, 2> Line1{};
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    void StartSysInfo();

    // What GetKeyValue made of a registry value (platform::readValue). Unusable, a value that
    // was read but reported as empty, ends the whole attempt to start the information program.
    using KeyValue = platform::ValueRead;
    // Reads a text value into `outText`, or a 32-bit number as its decimal text; a value
    // of another type leaves `outText` as it was. NotRead empties `outText`.
    KeyValue GetKeyValue(quint32 rootKey, const QString& keyPath, const QString& valueName,
                         QString& outText);

    // The registry and the way programs are started; tests put their own in.
    platform::Registry* registry = &platform::systemRegistry();
    std::function<bool(const platform::Program&)> programStarter = platform::startProgram;

protected:
    // Esc and the title bar's close button do what "OK" does.
    void reject() override;

private:
    bool launchSystemInformation();
    bool start(const platform::Program& program); // an empty name starts nothing

    Prompts& prompts;
};
