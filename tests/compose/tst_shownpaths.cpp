// Paths as the teacher reads them: in the system's own separators (backslashes on Windows)
// wherever the windows show one, while the files keep them as they were stored.
#include "composefixture.h"

#include "core/history.h"
#include "settings/rf2.h"

#include <QAction>
#include <QDir>
#include <QStatusBar>

class TestShownPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void basicInformationShowsItsFoldersAndKeepsThem();
    void referenceFileShownWhereverItIsNamed();

private:
    ComposeFixture f;
};

namespace {

// The path as it is shown, which on Windows holds no forward slash at all.
QString shown(const QString& path)
{
    const QString native = QDir::toNativeSeparators(path);
#ifdef Q_OS_WIN
    [&] { QVERIFY2(!native.contains(u'/') && native.contains(u'\\'), qPrintable(native)); }();
#endif
    return native;
}

} // namespace

void TestShownPaths::init()
{
    f.start(1, {{QStringLiteral("|15 is kind. ~")}});
    activate(&f.main());
}

void TestShownPaths::cleanup()
{
    f.m.reset();
    f.home.reset();
}

void TestShownPaths::basicInformationShowsItsFoldersAndKeepsThem()
{
    const QByteArray settings = fileBytes(f.home->settingsFile());
    f.main().binf->trigger();
    rf2& form = *f.m->form2;
    QCOMPARE(form.Text1[rf2::DataPath]->text(), shown(f.home->dataFolder()));
    QCOMPARE(form.Text1[rf2::SavePath]->text(), shown(f.savePath()));

    click(form.Command1);
    QVERIFY(!form.isVisible());
    QCOMPARE(fileBytes(f.home->settingsFile()), settings);
    QCOMPARE(f.m->DataPath, f.home->dataFolder());

    // A folder typed without its separator gets one, shown as the system writes it.
    const QString typed = f.home->path() + QStringLiteral("/refs");
    f.main().binf->trigger();
    retype(form.Text1[rf2::SavePath], QDir::toNativeSeparators(typed));
    click(form.Command1);
    QCOMPARE(form.Text1[rf2::SavePath]->text(), shown(typed + u'/'));
    QCOMPARE(f.home->messages, QStringList());
}

void TestShownPaths::referenceFileShownWhereverItIsNamed()
{
    const QString file = f.savePath() + QStringLiteral("rfthma.doc");
    f.main().newref->trigger();
    rf4& p = f.prep();
    activate(&p);
    click(p.Text1[rf4::GivenName]);
    retype(p.Text1[rf4::GivenName], QStringLiteral("emma"));
    click(p.Text1[rf4::FamilyName]);
    retype(p.Text1[rf4::FamilyName], QStringLiteral("thompson"));
    click(p.Text1[rf4::StudentClass]);
    QCOMPARE(p.Text3->text(), shown(file));
    click(p.Command1);
    click(f.choice().Text1[0]);
    click(command6(f.main()));
    QVERIFY(text2(f.main())->toPlainText().contains(u' ' + shown(file) + u' '));

    click(command1(f.main()));
    QCOMPARE(f.main().statusBar()->currentMessage(),
             QStringLiteral("The reference for Emma Thompson has been saved to ") + shown(file));
    QCOMPARE(fileBytes(file), QByteArray("Emma is kind. \r\n"));
    // The history names the file as it was stored, not as it was shown.
    const history::Read read =
        history::load(f.home->dataFolder() + QStringLiteral("talvhistory.csv"));
    QCOMPARE(read.entries.size(), 1);
    QCOMPARE(read.entries.first().file, file);
    QCOMPARE(f.home->messages, QStringList());
}

QTEST_MAIN(TestShownPaths)
#include "tst_shownpaths.moc"
