#pragma once

#include <QProcess>
#include <QTest>

// Some tests drive programs and data that the test command installs (a word processor, a
// printer, a dictionary). In CI a missing one is a fault of the set-up and fails the test; on
// a developer's machine the test is skipped and says what to install.
inline bool runningInCi()
{
    return !qEnvironmentVariableIsEmpty("CI");
}

#define REQUIRE_INSTALLED(found, what)                                                             \
    do {                                                                                           \
        if (!(found)) {                                                                            \
            const QByteArray why =                                                                 \
                QByteArray(what) + " is missing (scripts/setup test installs it)";                 \
            if (runningInCi())                                                                     \
                QFAIL(why.constData());                                                            \
            QSKIP(why.constData());                                                                \
        }                                                                                          \
    } while (false)

// What an installed program writes on its standard output, or an empty text when it fails.
inline QString toolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The rows of "pdfimages -list" for a PDF: one for each picture on its pages.
inline QStringList pdfImages(const QString& pdf)
{
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QString list = toolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QStringList rows = list.split(u'\n', Qt::SkipEmptyParts).mid(2);
    rows.removeIf([](const QString& row) {
        return row.simplified().section(u' ', 2, 2) != QStringLiteral("image");
    });
    return rows;
}

// The number of pages of a PDF, as pdfinfo counts them; 0 when it cannot.
inline int pdfPages(const QString& pdf)
{
    for (const QString& line : toolOutput(QStringLiteral("pdfinfo"), {pdf}).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return 0;
}
