#pragma once

#include <QDate>

// Today's date, which tests can fix.
namespace platform {

QDate today();
void setTodayForTests(const QDate& date); // a null date goes back to the system clock

} // namespace platform
