#pragma once

#include <QString>

// The phone helpers that every phone field and search uses.
namespace services {

// The default area code (at most three characters): start-up sets it from the program options, and the first
// full North American number formatted sets it when it is still empty.
extern QString gsDefaultAreaCode;

// Removes every character but "0" to "9" among the first Count characters (all of them when Count is 0).
QString KeepOnlyDigits(const QString& Text, int Count = 0);

// The number laid out by the locale's phone format (MyPhoneFormat) with the default area code; a text holding
// a letter comes back unchanged.
QString FormatPhone(const QString& Phone);

} // namespace services
