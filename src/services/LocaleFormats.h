#pragma once

#include "core/DateTimeFormat.h"

#include <QLocale>

// The date, time and phone conventions of the station, fixed once before the first screen opens.
namespace services {

extern QString MyLongDateFormat;
extern QString MyDateDOWFormat;
extern QString MyDateTimeFormat;
extern QString MyReallyShortDate;
extern QString MyReallyShortTime;
extern QString MyDOWDateTimeFormat;
extern QString MyDOWDateFormat;
extern QString MyDateTimeDOWFormat;
extern QString MyReallyLongDOWDateTime;
extern int MyPhoneFormat;   // 0 North American, 1 United Kingdom, 2 Australian, 3 Irish
extern int MyPhoneLenShort; // digits of a local number
extern int MyPhoneLenLong;  // digits of a full number: the most a phone field takes

// The locale's own formats and names as the pattern language uses them ("t", "ddddd", day names).
extern core::DateTimeFormatSettings FormatSettings;

// The Windows sub-language number of a locale (1 US, 2 UK, 3 Australia, 4 Canada, 5 New Zealand, 6 Ireland
// for English; the same numbers mean other countries in other languages). The C locale counts as US English.
int WindowsSubLanguage(const QLocale& locale);

// Chooses the formats by the locale's sub-language number alone; a sub-language outside the five the station
// knows keeps the locale's own order of day and month and its own short time.
void SetMyInternationalFormats(const QLocale& locale = QLocale::system());

// A wall-clock date-time laid out by a pattern with the locale's settings.
QString FormatDateTime(const QString& pattern, const QDateTime& dateTime);

} // namespace services
