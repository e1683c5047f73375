/*
 * Builds the About box and, from its second button, finds and starts the system's information
 * program. The constructor makes the controls at fixed places, wires both buttons and ends with
 * Form_Load, which sets the caption. A click on System Info goes through StartSysInfo to
 * launchSystemInformation, which tries two registry values in turn and then the platform's own
 * program, using GetKeyValue to read and start to launch. Closing by button or by Esc comes down
 * to cmdOK_Click, after which the box is gone and a new one has to be built.
 */
#include "about/frmAbout.h"

#include "state/prompts.h"
#include "toolkit/programicon.h"
#include "toolkit/toolkit.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using platform::Registry;
using toolkit::make;
using toolkit::twips;

namespace {

const QString ApplicationTitle = QStringLiteral("TALV");

QLabel* label(QWidget* parent, const QString& objectName, const QString& caption,
              const toolkit::Place& place)
{
    auto* l = make<QLabel>(parent, objectName, caption, place);
    // Plain text keeps Qt from guessing at rich text, so a caption holding "<" or "&lt;" is shown
    // as written.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A horizontal line from `left` to `right` at `top` (twips), `thickness` pixels thick.
QFrame* line(QWidget* parent, int index, int left, int right, int top, int thickness,
             const QColor& colour)
{
    auto* l = new QFrame(parent);
    // The accessible names count from the top while the indexes count from the bottom: index 1,
    // the upper line, is "separator 1" and index 0 is "separator 2".
    toolkit::name(l, toolkit::indexed(QStringLiteral("Line1"), index),
                  QStringLiteral("separator %1").arg(2 - index));
    toolkit::colour(l, colour, colour);
    l->setGeometry(twips(left), twips(top), twips(right - left), thickness);
    return l;
}

} // namespace

frmAbout::frmAbout(Prompts& prompts, QWidget* owner) : QDialog(owner), prompts(prompts)
{
    // A fixed dialog border without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The caption is the load handler's to set.
    toolkit::setUpWindow(
        this, QStringLiteral("frmAbout"), QString(),
        {QColor(255, 182, 193), Qt::black, toolkit::font(QStringLiteral("MS Sans Serif"), 8)},
        {2340, 1935, 5730, 3555});
    // Has to follow setUpWindow, because it fixes whatever size the window has at this moment.
    setFixedSize(size());

    // A picture, with no caption: a name of its own tells a screen reader what it shows.
    picIcon = make<QLabel>(this, QStringLiteral("picIcon"), QString(), {240, 240, 540, 540});
    picIcon->setAccessibleName(QStringLiteral("program icon"));
    picIcon->setPixmap(programIcon().pixmap(twips(540)));

    // The run of blanks puts the second sentence on the label's second line.
    lblTitle = label(this, QStringLiteral("lblTitle"),
                     QStringLiteral("TALV   by kestrane.") + QString(49, QLatin1Char(' ')) +
                         QStringLiteral("This is a   32 bit program "),
                     {1050, 240, 3885, 480});
    lblVersion = label(this, QStringLiteral("lblVersion"), QStringLiteral("version 3.1"),
                       {1080, 840, 3885, 225});
    // An etched separator: a grey line above a white one.
    Line1[1] = line(this, 1, 90, 5654, 2445, 1, QColor(128, 128, 128));
    Line1[0] = line(this, 0, 105, 5654, 2460, 2, Qt::white);
    lblDisclaimer = label(this, QStringLiteral("lblDisclaimer"), QStringLiteral("Warning: ..."),
                          {255, 2625, 3870, 825});

    cmdOK = make<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                              {4245, 2625, 1260, 345});
    cmdOK->setDefault(true);
    cmdSysInfo = make<QPushButton>(this, QStringLiteral("cmdSysInfo"),
                                   QStringLiteral("&System Info..."), {4260, 3075, 1245, 345});
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus();

    Form_Load();
}

void frmAbout::Form_Load()
{
    toolkit::setCaption(this, QStringLiteral("About ") + ApplicationTitle);
}

// Hiding comes first so that the box vanishes at once and isVisible() is already false if the menu
// item is chosen again. deleteLater waits for the event loop, since the clicked signal of a child
// button is still running here and a plain delete would destroy that button under it.
void frmAbout::cmdOK_Click()
{
    hide();
    deleteLater();
}

// QDialog::reject would only hide the box and leave it allocated. It is not called here, so the
// rejected and finished signals are not sent either.
void frmAbout::reject()
{
    cmdOK_Click();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::StartSysInfo()
{
    if (!launchSystemInformation())
        prompts.warn(QStringLiteral("System Information Is Unavailable At This Time"));
}

// Returns false when nothing was started, which StartSysInfo turns into its one warning. Only a
// NotRead value, or a folder without the program in it, leads on to the next source; a full path
// that was read is final, even if starting it fails.
bool frmAbout::launchSystemInformation()
{
    QString path;
    switch (GetKeyValue(Registry::LocalMachine,
                        QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                        QStringLiteral("PATH"), path)) {
    case KeyValue::Unusable:
        return false;
    case KeyValue::Read:
        return start({path, {}});
    case KeyValue::NotRead:
        break;
    }

    switch (GetKeyValue(Registry::LocalMachine,
                        QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                        QStringLiteral("MSINFO"), path)) {
    case KeyValue::Unusable:
        return false;
    case KeyValue::Read: {
        // Without this check an empty folder would give "/MSINFO32.EXE", a file looked for in the
        // root.
        if (path.isEmpty())
            return false;
        // This value names a folder, unlike PATH above, so the program's name is added: on Windows
        // "C:\Tools" becomes "C:/Tools/MSINFO32.EXE".
        const QString program = QDir::fromNativeSeparators(path) + QStringLiteral("/MSINFO32.EXE");
        if (QFileInfo(program).isFile())
            return start({program, {}});
        break;
    }
    case KeyValue::NotRead:
        break;
    }

    // Systems without a registry may have an information program of their own.
    return start(platform::systemInformationProgram());
}

bool frmAbout::start(const platform::Program& program)
{
    // The empty path is tested first, so programStarter is not called at all for a system that has
    // no such program.
    return !program.path.isEmpty() && programStarter(program);
}

frmAbout::KeyValue frmAbout::GetKeyValue(quint32 rootKey, const QString& keyPath,
                                         const QString& valueName, QString& outText)
{
    return platform::readValue(*registry, rootKey, keyPath, valueName, outText);
}
