#pragma once

#include <QDateTime>
#include <QLocale>
#include <QStringList>

// The date-time pattern language of the station's formats, case-insensitive also within a run ("Dddd" is
// "dddd"):
//   d dd           day of month without / with leading zero     ddd dddd   short / long weekday name
//   ddddd dddddd   the short / long date format                 c          short date, then long time
//                                                                          unless midnight
//   m mm           month without / with leading zero            mmm mmmm   short / long month name
//   yy yyyy        two- / four-digit year (y as yy, yyy as yyyy)
//   h hh           hour (12-hour when am/pm, a/p or ampm follows before the next h)
//   n nn           minute; m and mm straight after an h are minutes too
//   s ss           second                                       z zzz      millisecond without / with padding
//                                                                          (zz and longer runs as zzz)
//   t tt           the short / long time format
//   am/pm a/p      "am"/"pm" or "a"/"p", keeping the case written in the pattern
//   ampm           the morning or afternoon text of the settings
//   / :            the date and time separators of the settings
//   "text" 'text'  written as it stands; any other character too
namespace core {

struct DateTimeFormatSettings {
    QString ShortDateFormat = QStringLiteral("m/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:nn ampm");
    QString LongTimeFormat = QStringLiteral("h:nn:ss ampm");
    QString DateSeparator = QStringLiteral("/");
    QString TimeSeparator = QStringLiteral(":");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // Monday first, as QDate::dayOfWeek counts; January first.
    QStringList ShortDayNames{QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                              QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                              QStringLiteral("Sun")};
    QStringList LongDayNames{QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                             QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                             QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                             QStringLiteral("Sunday")};
    QStringList ShortMonthNames{QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    QStringList LongMonthNames{
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
};

// The settings a locale gives: its names, separators, morning and afternoon texts and its date and time
// formats translated into the pattern language.
DateTimeFormatSettings formatSettingsOf(const QLocale& locale);

// The same translation for one of Qt's date-time format strings.
QString fromQtFormat(const QString& qtFormat);

// A wall-clock date-time laid out by the pattern; an empty pattern means "c". An invalid date-time gives "".
QString formatDateTime(const QString& pattern, const QDateTime& dateTime,
                       const DateTimeFormatSettings& settings = DateTimeFormatSettings());

} // namespace core
