/*
 * Gives the fixed date while a valid one is set, otherwise the system's.
 */
#include "platform/clock.h"

namespace platform {

namespace {
QDate fixedToday;
}

QDate today()
{
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

void setTodayForTests(const QDate& date)
{
    fixedToday = date;
}

} // namespace platform
