#pragma once

#include "app/rfmodule.h"
#include "core/talvfiles.h"
#include "driving.h"
#include "testhome.h"

#include <QDir>
#include <QTest>

#include <functional>
#include <memory>

// A program started on the supplied data set with a names file whose every value is
// distinct ("type 2", "variant 2.3", "extra 4"), so that a test sees which line a save
// touched. Some values need quotes in the file, so a rewrite must keep them as they were.
struct EditorFixture {
    TestHome home;
    std::unique_ptr<RFMODULE> m;
    QByteArray namesBefore;
    QByteArray bankBefore;

    EditorFixture()
    {
        home.installSuppliedData();
        talvfiles::Names names;
        for (int t = 1; t <= 10; ++t) {
            names.TypeNames[t] = QStringLiteral("type %1").arg(t);
            for (int v = 1; v <= 10; ++v)
                names.VariantNames[t][v] = QStringLiteral("variant %1.%2").arg(t).arg(v);
        }
        for (int e = 1; e <= 15; ++e)
            names.ExtraNames[e] = QStringLiteral("extra %1").arg(e);
        names.ExtraNames[1] = QStringLiteral("extra, with a comma");
        names.ExtraNames[2] = QString();
        names.ExtraNames[3] = QStringLiteral("  leading blanks");
        writeNames(names);
        m = home.startProgram();
        namesBefore = fileBytes(namesFile());
        bankBefore = fileBytes(bankFile());
    }

    void writeNames(const talvfiles::Names& names) const
    {
        QVERIFY(talvfiles::writeNames(namesFile(), names).ok());
    }

    QString namesFile() const { return home.dataFolder() + QStringLiteral("talvnames.dat"); }
    QString bankFile() const { return home.dataFolder() + QStringLiteral("rfsen.dat"); }
};

using talvfiles::namesLine;

// What a list of ten numbered names shows with `blanks` between name and number.
inline QStringList numbered(const std::function<QString(int)>& nameOf, int blanks)
{
    QStringList texts;
    for (int n = 1; n <= 10; ++n)
        texts.append(nameOf(n) + QString(blanks, QLatin1Char(' ')) + QLatin1Char(' ') +
                     QString::number(n));
    return texts;
}

// Moves the data folder away, so that no file in it can be written; gives the new place.
inline QString removeDataFolder(const TestHome& home)
{
    const QString moved = home.path() + QStringLiteral("/moved");
    [&] { QVERIFY(QDir().rename(home.dataFolder(), moved)); }();
    return moved + QLatin1Char('/');
}
