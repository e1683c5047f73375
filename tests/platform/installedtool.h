#pragma once

#include <QTest>

// These tests drive programs that the test command installs (a word processor, a printer).
// In CI a missing one is a fault of the set-up and fails the test; on a developer's machine
// the test is skipped and says what to install.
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
