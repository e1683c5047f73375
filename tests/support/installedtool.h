#pragma once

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
