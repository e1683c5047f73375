/*
 * Builds the main window with its text boxes and buttons hidden, fills the shared RFMODULE from
 * the program's files, and decides whether the program may end. The constructor makes the controls
 * first, then the menus, then the status bar and the helpers that speak in it, and connects the
 * signals last. Form_Load runs on the finished window, since it changes the caption and may write
 * to the status bar. The settings, names and legend readers work alike: read a file, pass its
 * outcome to warnAbout, store what came back in the module, then show it. The exit item and the
 * closing of the window both ask mayEnd, which covers the reference on show and data that an
 * earlier save failed to write.
 */
#include "app/form1.h"

#include "app/leftovers.h"
#include "app/referencedraft.h"
#include "app/referencesections.h"
#include "app/rfmodule.h"
#include "app/textsize.h"
#include "check/checkpanel.h"
#include "compose/composingwalk.h"
#include "compose/rf4.h"
#include "core/textrules.h"
#include "editors/editorkit.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "help/guidewindow.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "settings/rf2.h"
#include "spelling/spellcheck.h"
#include "spelling/speller.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include <utility>

using toolkit::make;

// The order of construction matters: the helpers are given Text1 or the whole window, so the
// controls must exist before them, and a signal can be connected only once both its ends are made.
Form1::Form1(RFMODULE& module) : m(module)
{
    // The caption stays blank until readSettings has the school's name to put in it.
    QWidget* surface = toolkit::setUpWindow(this, QStringLiteral("Form1"), QStringLiteral(" "),
                                            {QColor(224, 224, 224), QColor(0, 0, 128),
                                             toolkit::font(QStringLiteral("Arial"), 11.25, true)},
                                            {90, 1230, 11385, 6810});

    Text1 = make<QPlainTextEdit>(surface, QStringLiteral("Text1"), QStringLiteral("reference text"),
                                 {150, 120, 11000, 5700}, {Qt::white, Qt::black, referenceFont()});
    spelling::checkAsTyped(Text1, *m.speller);
    toolkit::keepLayouts(Text1);

    const QFont windowFont = font();
    // The two walk buttons cover the strip of the result buttons. Taking the four numbers as left,
    // top, width and height, Command6 and Command7 reach from 5760 down to 6270, and the result
    // buttons from 5880 to 6255. Moving either row therefore needs the other checked, as
    // raiseWalkButtons counts on the overlap.
    Command6 =
        make<QPushButton>(surface, QStringLiteral("Command6"), QStringLiteral("next sentence"),
                          {120, 5760, 5415, 510}, windowFont);
    Command7 =
        make<QPushButton>(surface, QStringLiteral("Command7"), QStringLiteral("undo last sentence"),
                          {5520, 5760, 5655, 510}, windowFont);
    const QFont small = toolkit::font(QStringLiteral("MS Sans Serif"), 8.25, true);
    Command1 = make<QPushButton>(surface, QStringLiteral("Command1"), QStringLiteral("ok"),
                                 {240, 5880, 1845, 375}, small);
    Command2 =
        make<QPushButton>(surface, QStringLiteral("Command2"),
                          QStringLiteral("repeat -  same student"), {2160, 5880, 2325, 375}, small);
    Command4 =
        make<QPushButton>(surface, QStringLiteral("Command4"),
                          QStringLiteral("print this reference"), {4560, 5880, 2565, 375}, small);
    Command3 = make<QPushButton>(surface, QStringLiteral("Command3"),
                                 QStringLiteral("load reference with MSWORD"),
                                 {7200, 5880, 2775, 375}, small);

    Text2 = make<QPlainTextEdit>(surface, QStringLiteral("Text2"), QStringLiteral("message line"),
                                 {240, 6360, 9615, 405},
                                 {QColor(255, 0, 0), palette().color(QPalette::HighlightedText),
                                  toolkit::font(QStringLiteral("Times New Roman"), 11.25, true)});

    OLE1 = new DocumentIcon(m, surface);
    toolkit::setUp(OLE1, QStringLiteral("OLE1"), QStringLiteral("Document"),
                   {9720, 6960, 1455, 495});

    // Hidden one by one, because a child that was hidden explicitly stays hidden when its window
    // is shown. A control added to the surface without a place in this list would be visible from
    // the start.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Text1, Command6, Command7, Command1, Command2, Command4, Command3, Text2, OLE1})
        control->hide();

    // Adds one item and gives it an object name, by which it can be found among the window's
    // children whatever its caption says.
    const auto item = [](QMenu* menu, const QString& objectName, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(objectName);
        return action;
    };
    fll = menuBar()->addMenu(QStringLiteral("file  "));
    fll->setObjectName(QStringLiteral("fll"));
    lastref = item(fll, QStringLiteral("lastref"), QStringLiteral("review last reference"));
    newref = item(fll, QStringLiteral("newref"), QStringLiteral("write new reference"));
    classlist = item(fll, QStringLiteral("classlist"), QStringLiteral("class list"));
    openref = item(fll, QStringLiteral("openref"), QStringLiteral("open a reference..."));
    versions = item(fll, QStringLiteral("versions"), QStringLiteral("earlier versions..."));
    versions->setEnabled(false);
    savepdf = item(fll, QStringLiteral("savepdf"), QStringLiteral("save reference as PDF"));
    // Enabled by showComplete once a walk is finished, and disabled again by the commands that
    // empty the text.
    savepdf->setEnabled(false);
    ucasstatement =
        item(fll, QStringLiteral("ucasstatement"), QStringLiteral("school statement for UCAS"));
    exiter = item(fll, QStringLiteral("exiter"), QStringLiteral("exit"));
    setup = menuBar()->addMenu(QStringLiteral("edit   "));
    setup->setObjectName(QStringLiteral("setup"));
    binf = item(setup, QStringLiteral("binf"), QStringLiteral("basic information file"));
    senten = setup->addMenu(QStringLiteral("sentence writing and editing"));
    senten->setObjectName(QStringLiteral("senten"));
    // A submenu and the entry that opens it are two objects in Qt, so the name is set on both.
    senten->menuAction()->setObjectName(QStringLiteral("senten"));
    altsen =
        item(senten, QStringLiteral("altsen"), QStringLiteral("altering sentence type and names"));
    chrefsen =
        item(senten, QStringLiteral("chrefsen"), QStringLiteral("changing reference sentences"));
    textSize = new TextSize(m, setup);
    help = menuBar()->addMenu(QStringLiteral("help  "));
    help->setObjectName(QStringLiteral("help"));
    htt = item(help, QStringLiteral("htt"), QStringLiteral("kestrane talv help topics"));
    abouttalv = item(help, QStringLiteral("abouttalv"), QStringLiteral("about TALV"));
    guide = item(help, QStringLiteral("guide"), QStringLiteral("guide to TALV"));

    // Where the additions to the window speak, below everything of its own.
    setStatusBar(new toolkit::StatusBar(this));
    // statusBar() makes a plain bar of its own when none has been set, so the toolkit's bar goes
    // in before this first call; CheckPanel below is handed the same one.
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    checkPanel = new CheckPanel(m, *Text1, *statusBar());
    // Ahead of the helpers below, which follow the text through this signal.
    connect(Text1, &QPlainTextEdit::textChanged, this, &Form1::referenceTextChanged);
    // Made before the draft, as the connection that follows joins the two.
    sections = new ReferenceSections(m, *this);
    draft = new ReferenceDraft(m, *this);
    // Section 2 is kept in the record once agreed to, and gone from it when no longer.
    connect(sections, &ReferenceSections::section2Changed, draft, &ReferenceDraft::changed);
    // The session manager asks for this when the desktop session is about to end. The draft is
    // written before the flag is set, since from then on mayEnd lets the program go without asking
    // about the reference or about unwritten data.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        draft->keepNow();
        sessionEnding = true;
    });
    // The history's row comes from the record, which holds what was written.
    connect(this, &Form1::referenceSaved, this,
            [this] { m.recordSavedReference(m.reference.record(), platform::today()); });

    connect(lastref, &QAction::triggered, this, &Form1::lastref_Click);
    connect(newref, &QAction::triggered, this, &Form1::newref_Click);
    connect(classlist, &QAction::triggered, this, &Form1::classlist_Click);
    connect(openref, &QAction::triggered, this, &Form1::openref_Click);
    connect(versions, &QAction::triggered, this, &Form1::versions_Click);
    // Earlier versions are there once the reference on show was saved.
    connect(&m.reference, &Reference::stateChanged, this, [this] {
        // Worked out afresh at each change of state, so the item also goes off again when the
        // reference is closed or one that was never saved takes its place.
        versions->setEnabled(m.reference.isOpen() && !m.reference.record().versions.isEmpty());
    });
    connect(savepdf, &QAction::triggered, this, &Form1::savepdf_Click);
    connect(ucasstatement, &QAction::triggered, this, &Form1::ucasstatement_Click);
    connect(exiter, &QAction::triggered, this, &Form1::exiter_Click);
    connect(binf, &QAction::triggered, this, &Form1::binf_Click);
    connect(altsen, &QAction::triggered, this, &Form1::altsen_Click);
    connect(chrefsen, &QAction::triggered, this, &Form1::chrefsen_Click);
    connect(htt, &QAction::triggered, this, &Form1::htt_Click);
    connect(abouttalv, &QAction::triggered, this, &Form1::abouttalv_Click);
    connect(guide, &QAction::triggered, this, [this] {
        auto* window = new GuideWindow(this);
        window->show();
        window->raise();
        window->activateWindow();
    });
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
    composingwalk::attach(Command6, Command7);
}

// Text2 is still hidden at a first showing, but its geometry is already set, and that is what
// makeRoomFor measures. Further show events do no harm: the window grows only by the height that
// is lacking.
void Form1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    makeRoomFor(Text2);
}

QFont Form1::referenceFont()
{
    return toolkit::font(QStringLiteral("Arial"), 8.25);
}

void Form1::exiter_Click()
{
    // exit() leaves the event loop without closing the windows first, so closeEvent does not run
    // and the question has to be asked here.
    if (mayEnd())
        QApplication::exit(0);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The other windows live hidden for the whole run: closing the main window ends it.
    if (!mayEnd()) {
        // An ignored close event leaves the window open, and the program goes on as before.
        event->ignore();
        return;
    }
    event->accept();
    QApplication::exit(0);
}

bool Form1::mayEnd()
{
    // A desktop logout cannot wait for an answer: the record keeps the reference.
    if (sessionEnding)
        return true;
    // The reference comes before the checks below because the teacher may save it here, which also
    // adds to the history; the checks then take in whatever that save could not write.
    if (!mayEmptyReference())
        return false;
    // What a failed save left only in memory.
    QStringList unsaved;
    if (m.unwrittenReferences > 0)
        unsaved.append(QStringLiteral("the history of saved references"));
    if (m.classListsUnwritten)
        unsaved.append(QStringLiteral("the class lists"));
    if (m.bank.unwritten())
        unsaved.append(QStringLiteral("the shared bank"));
    if (unsaved.isEmpty())
        return true;
    // "The class lists" are many, whatever stands beside them.
    const bool many = unsaved.size() > 1 || m.classListsUnwritten;
    // With only the bank unwritten this gives "the shared bank is not saved."; with the history
    // and the class lists, "the history of saved references and the class lists are not saved."
    // The first letter is raised afterwards, which is sound because the list is not empty here.
    QString question = unsaved.join(QStringLiteral(" and ")) +
                       (many ? QStringLiteral(" are") : QStringLiteral(" is")) +
                       QStringLiteral(" not saved.");
    question[0] = question[0].toUpper();
    switch (m.askToSave(question)) {
    case Prompts::SaveAnswer::Save:
        // The first write that fails ends the chain and gives false, so the program stays open and
        // what is not yet written is still in memory.
        return m.writeUnwrittenReferences(QStringLiteral("It is kept until TALV ends.")) &&
               (!m.classListsUnwritten || m.saveClassLists()) && m.bank.writeUnwritten();
    case Prompts::SaveAnswer::Discard:
        return true;
    case Prompts::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void Form1::Form_Load()
{
    // One message for every file that is missing or short, not a box for each.
    QStringList problems;
    // Puts a collector in place of the module's warn function and keeps the former one. The
    // collector refers to the local list, so the former function must be back before this method
    // returns; a return added in between would leave m.warn pointing at a list that is gone.
    const auto warn = std::exchange(m.warn, [&problems](const QString& p) { problems.append(p); });
    readSettings();
    // Needs the settings just read, and is done only while this program holds the lock.
    if (m.holdsLock)
        removeWriteLeftovers(m.settings());
    m.bank.open();
    readNames();
    readLegend();
    readStudentDetails();
    m.readDestinations();
    // Set even when files were missing or short: their problems are reported, but loading still
    // counts as done.
    m.loaded.done = true;
    m.warn = warn;
    if (!problems.isEmpty())
        m.warn(problems.join(QStringLiteral("\n\n")));
    if (Speller::dictionary().isEmpty()) {
        // Given no time limit, so it stays until another message replaces it or the bar is
        // cleared. beginReference clears the bar only when it shows the last save's message, and
        // so leaves this one.
        statusBar()->showMessage(QStringLiteral(
            "Spelling is off: no Hunspell dictionary is installed (the package hunspell-en-gb "
            "holds the British English one)."));
    }
}

void Form1::readSettings()
{
    const QString path = platform::settingsFilePath();
    const talvfiles::SettingsRead read = talvfiles::readSettings(path);
    m.warnAbout(talvfiles::SettingsWhat, path, read.outcome,
                QStringLiteral("The missing settings are left empty."));
    // Taken whatever the outcome, so a short file still gives the settings it did hold.
    m.settings() = read.settings;
    // A second record of what the file gave at loading, kept beside the settings in use.
    m.loaded.settings = read.settings;
    toolkit::setCaption(this, QStringLiteral("writing references at ") + m.SchoolName);
}

void Form1::readNames()
{
    const QString path = m.bankFile(talvfiles::NamesFile);
    const talvfiles::NamesRead read = talvfiles::readNames(path);
    m.warnAbout(talvfiles::NamesWhat, path, read.outcome,
                QStringLiteral("The missing sentence type and variant names are left empty."));
    m.names() = read.names;
    m.showTypeNames();
}

// Reads again only what belongs to the bank, leaving settings and student details alone. The
// collector of Form_Load is not in place here, so problems with the two files are not gathered
// into one message.
void Form1::readBank()
{
    readNames();
    readLegend();
}

void Form1::readLegend()
{
    const QString path = m.bankFile(talvfiles::LegendFile);
    const fileio::Lines legend = talvfiles::readLegend(path);
    // Only the consequence told to the teacher depends on tooLongLine; the values that came back
    // are stored and shown in either case.
    m.warnAbout(talvfiles::LegendWhat, path, legend.outcome,
                legend.tooLongLine > 0
                    ? QStringLiteral("The sentence text editor shows no placeholder legend.")
                    : QStringLiteral("The placeholder legend is left incomplete."));
    m.legend = legend.values;
    m.showLegend();
}

void Form1::readStudentDetails()
{
    m.readStudentDetails();
    m.readStudentFacts();
}
