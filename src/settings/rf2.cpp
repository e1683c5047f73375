/*
 * Builds the settings form and carries values between its boxes and the shared state. showSettings
 * fills the boxes from a settings record; after that boxes and state stay apart until "ok", which
 * reads the boxes into the state, writes the settings file and hides the form if the write went
 * well. "cancel" only hides it. The enum's indices tie a label, its box and its setting together.
 */
#include "settings/rf2.h"

#include "core/textrules.h"
#include "platform/paths.h"
#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using toolkit::make;

rf2::rf2(SharedState& module) : m(module)
{
    // A fixed single border: a title and a close button, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    toolkit::setUpWindow(this, QStringLiteral("rf2"),
                         QStringLiteral("basic information for reference writing"),
                         {QColor(0, 192, 192), Qt::black,
                          toolkit::font(QStringLiteral("MS Sans Serif"), 8.25, true)},
                         {4575, 2715, 4995, 4185});
    // Freezes the size the window has now, so it has to follow setUpWindow, which is given the
    // measures.
    setFixedSize(size());

    struct BoxRow {
        Box box;
        int labelWidth, left, top, width;
        const char16_t* caption;
    };
    // Labels start at 360, a box starts 105 past the end of its label, and the boxes all end at
    // 4935. In the first row 360 + 1095 + 105 = 1560 and 1560 + 3375 = 4935, so a new label width
    // changes left and width too.
    static const BoxRow boxes[] = {
        {SchoolName, 1095, 1560, 120, 3375, u"Firm or School"},
        {WriterName, 1575, 2040, 600, 2895, u"User's Family Name"},
        {SignatureName, 2295, 2760, 1080, 2175, u"User's Signature Name"},
        {SentenceCount, 3735, 4200, 2040, 735, u"Number of reference sentences"},
        {VariantCount, 3735, 4200, 2400, 735, u"Number of variants of each sentence"},
        {DataPath, 2295, 2760, 2880, 2175, u"Reference file path"},
        {SavePath, 2295, 2760, 3240, 2175, u"Save references to"},
    };
    const QFont boxFont = toolkit::font(QStringLiteral("Times New Roman"), 8.25);
    const QPalette system = QApplication::palette();
    for (const BoxRow& b : boxes) {
        auto* label =
            make<QLabel>(this, toolkit::indexed(QStringLiteral("Label1"), b.box),
                         QString::fromUtf16(b.caption), {360, b.top, b.labelWidth, 255},
                         {system.color(QPalette::Base), system.color(QPalette::Text), boxFont});
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        // No row has index 2, so Label1[2] and Text1[2] stay null; a loop over either array has to
        // test for that.
        Label1[b.box] = label;

        auto* box = make<QLineEdit>(this, toolkit::indexed(QStringLiteral("Text1"), b.box),
                                    QString(), {b.left, b.top, b.width, 315},
                                    {QColor(255, 255, 224), Qt::black, boxFont});
        box->setText(QStringLiteral(" "));
        label->setBuddy(box); // a screen reader names the box by its label
        Text1[b.box] = box;
    }

    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("ok"),
                                 {840, 3720, 1455, 375});
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("cancel"),
                                 {2880, 3720, 1335, 375});
    connect(Command1, &QPushButton::clicked, this, &rf2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rf2::Command2_Click);

    // The save prefix comes after the two buttons.
    QWidget* const order[] = {Text1[SchoolName],
                              Text1[WriterName],
                              Text1[SignatureName],
                              Text1[SentenceCount],
                              Text1[VariantCount],
                              Text1[DataPath],
                              Command1,
                              Command2,
                              Text1[SavePath]};
    // Each call places one widget after its predecessor, so the pairs go in list order and the
    // loop starts at 1.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void rf2::showSettings(const talvfiles::Settings& settings)
{
    Text1[SentenceCount]->setText(textrules::numberText(settings.SentenceCount));
    Text1[VariantCount]->setText(textrules::numberText(settings.VariantCount));
    Text1[DataPath]->setText(QDir::toNativeSeparators(settings.DataPath));
    Text1[SavePath]->setText(QDir::toNativeSeparators(settings.SavePath));
    Text1[SignatureName]->setText(settings.SignatureName);
    Text1[SchoolName]->setText(settings.SchoolName);
    Text1[WriterName]->setText(settings.WriterName);
}

// The state takes the values before the file is written, so they are in use even when the write
// fails.
void rf2::Command1_Click()
{
    m.SchoolName = Text1[SchoolName]->text();
    m.WriterName = Text1[WriterName]->text();
    m.SentenceCount = textrules::numericValue(Text1[SentenceCount]->text());
    m.VariantCount = textrules::numericValue(Text1[VariantCount]->text());
    // Gives the prefix to store. File names are joined to it directly, so it has to end in a
    // separator: "C:/refs" and "a.txt" would otherwise make "C:/refsa.txt". Only the box gets the
    // system's separators.
    const auto folder = [](QLineEdit* box, const QString& stored) {
        const QString typed = textrules::trimBoth(box->text());
        const QString prefix = platform::folderPrefix(platform::typedPath(typed, stored));
        // The teacher sees the separator that was added, as the system writes it.
        if (QDir::toNativeSeparators(prefix) != typed)
            box->setText(QDir::toNativeSeparators(prefix));
        return prefix;
    };
    // The stored path is passed in before the new one replaces it. A changed DataPath makes
    // SharedState::needClassLists read the lists again at its next call.
    m.DataPath = folder(Text1[DataPath], m.DataPath);
    m.SavePath = folder(Text1[SavePath], m.SavePath);
    m.SignatureName = textrules::trimBoth(Text1[SignatureName]->text());

    const QString path = platform::settingsSavePath();
    // Settings read from the fixed path of Windows go to the per-user folder, which may not
    // exist yet.
    if (platform::settingsFilePath() != path)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const fileio::Outcome saved = talvfiles::writeSettings(path, m.settings());
    m.warnAbout(talvfiles::SettingsWhat, path, saved,
                QStringLiteral("The new settings are used until the program ends; the file "
                               "keeps the old ones."));
    // Left open when the file keeps the old values: closing would look as though they were
    // saved, and "ok" can be pressed again once the fault is put right.
    if (saved.ok())
        hide();
}

// Neither the boxes nor the state are touched, so a cancelled entry shows again at the next
// opening.
void rf2::Command2_Click()
{
    hide();
}
