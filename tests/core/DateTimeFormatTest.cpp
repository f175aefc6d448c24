/*
 * Checks formatDateTime, which expands a pattern of letter runs such as d, mmmm, h, nn and am/pm
 * against a date and time. It uses the names, markers, separators and nested formats held in a
 * DateTimeFormatSettings. It also checks fromQtFormat and formatSettingsOf, which build those
 * settings from a QLocale. The table test fixes what each run means, and the later tests cover
 * separators, formats that name themselves, invalid input and locale translation.
 */
#include "core/DateTimeFormat.h"
#include "core/WallClock.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using core::formatDateTime;

namespace {
// A Thursday afternoon and a Saturday just after midnight.
const QDateTime kAfternoon = core::wallClock(QDate(2026, 3, 5), QTime(14, 7, 9, 45));
// Midnight with nonzero minutes, seconds and milliseconds shows how the hour reads on each clock:
// 0 or 00 on the 24-hour clock, and 12 once an am/pm marker is in the pattern.
const QDateTime kMidnight = core::wallClock(QDate(2026, 12, 12), QTime(0, 5, 3, 7));
} // namespace

TEST(DateTimeFormat, PatternTable) {
    // Only the marker strings are set, so the day and month names and the compound formats used
    // below come from what DateTimeFormatSettings holds on construction.
    core::DateTimeFormatSettings s;
    s.TimeAMString = QStringLiteral("am");
    s.TimePMString = QStringLiteral("pm");
    struct Case {
        const char* pattern;
        QDateTime when;
        const char* expected;
    };
    // Milliseconds show as z: kAfternoon's 45 prints as 45 with one z and as 045 with two or more.
    // An empty pattern and c both give the short date and long time, and c leaves out the time
    // when it is exactly midnight.
    const Case cases[] = {
        {"d dd ddd dddd", kAfternoon, "5 05 Thu Thursday"},
        {"m mm mmm mmmm", kAfternoon, "3 03 Mar March"},
        {"y yy yyyy", kAfternoon, "26 26 2026"},
        {"h:nn:ss", kAfternoon, "14:07:09"},
        {"hh:mm", kAfternoon, "14:07"},         // m straight after h is the minute
        {"hh:mm m/d", kAfternoon, "14:07 3/5"}, // ... but only the first m after it
        {"h:nn am/pm", kAfternoon, "2:07 pm"},
        {"h:nn AM/PM", kMidnight, "12:05 AM"}, // midnight is 12 on the 12-hour clock
        {"h:nn Am/pM", kAfternoon, "2:07 pM"}, // the marker keeps the case written
        {"h:nn a/p", kAfternoon, "2:07 p"},
        {"h:nn a/p", kMidnight, "12:05 a"},
        {"h:nnampm", kAfternoon, "2:07pm"},
        {"hh 'h' a/p", kMidnight, "12 h a"},
        {"hh nn", kMidnight, "00 05"},
        {"h:nn  ss:zzz", kMidnight, "0:05  03:007"},
        {"z zz zzz zzzz", kAfternoon, "45 045 045 045"},
        {"z zz zzz zzzz", kMidnight, "7 007 007 007"}, // two or more z pad
        {"DDDD MMMM YYYY HH:NN", kAfternoon, "Thursday March 2026 14:07"},
        // A run is one run whatever the case of its letters.
        {"Dddd dD", kAfternoon, "Thursday 05"},
        {"Mmmm mMm", kAfternoon, "March Mar"},
        {"Hh:Nn:sS", core::wallClock(QDate(2026, 3, 5), QTime(4, 7, 9)), "04:07:09"},
        {"hH:Mm Yyyy", kAfternoon, "14:07 2026"},
        {"mmmm d, yyyy", kAfternoon, "March 5, 2026"},
        {"mmm d, yyyy  dddd", kAfternoon, "Mar 5, 2026  Thursday"},
        {"d mmmm yyyy", kMidnight, "12 December 2026"},
        {"m/d/yyyy h:nn am/pm", kAfternoon, "3/5/2026 2:07 pm"},
        {"dddd - d/m/yyyy  h:nn ampm", kMidnight, "Saturday - 12/12/2026  12:05 am"},
        {"dddd mmmm d, yyyy h:nnam/pm", kAfternoon, "Thursday March 5, 2026 2:07pm"},
        {"\"at\" h:nn 'o''clock'", kAfternoon, "at 14:07 oclock"},
        {"aaa aaaa", kAfternoon, "Thu Thursday"},
        {"x-#,", kAfternoon, "x-#,"},
        {"ddddd", kAfternoon, "3/5/2026"},
        {"dddddd", kAfternoon, "Thursday, March 5, 2026"},
        {"t | tt", kAfternoon, "2:07 pm | 2:07:09 pm"},
        {"c", kAfternoon, "3/5/2026 2:07:09 pm"},
        {"c", core::wallClock(QDate(2026, 3, 5), QTime(0, 0)), "3/5/2026"},
        {"", kAfternoon, "3/5/2026 2:07:09 pm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDateTime(QString::fromLatin1(c.pattern), c.when, s), QString::fromLatin1(c.expected))
            << c.pattern;
}

TEST(DateTimeFormat, SeparatorsAndNestedFormatsComeFromTheSettings) {
    core::DateTimeFormatSettings s;
    s.DateSeparator = QStringLiteral(".");
    s.TimeSeparator = QStringLiteral("h");
    // Slashes take the DateSeparator and colons the TimeSeparator, so d/m/yy hh:nn at 14:07 on 5
    // March 2026 gives 5.3.26 14h07.
    EXPECT_EQ(formatDateTime(QStringLiteral("d/m/yy hh:nn"), kAfternoon, s), QStringLiteral("5.3.26 14h07"));
    // A format that names itself stops one level down instead of recursing.
    s.ShortDateFormat = QStringLiteral("[ddddd]");
    EXPECT_EQ(formatDateTime(QStringLiteral("ddddd"), kAfternoon, s), QStringLiteral("[]"));
    // An invalid QDateTime formats to an empty string whatever the pattern is.
    EXPECT_EQ(formatDateTime(QStringLiteral("dddd"), QDateTime(), s), QString());
}

TEST(DateTimeFormat, LocaleSettingsTranslateQtFormats) {
    // Qt's mm after an hour becomes nn, AP becomes ampm, the t zone marker is dropped, MMMM
    // becomes mmmm, and single-quoted text becomes double-quoted.
    EXPECT_EQ(core::fromQtFormat(QStringLiteral("h:mm AP")), QStringLiteral("h:nn ampm"));
    EXPECT_EQ(core::fromQtFormat(QStringLiteral("HH:mm:ss t")), QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(core::fromQtFormat(QStringLiteral("dddd, d. MMMM yyyy")), QStringLiteral("dddd, d. mmmm yyyy"));
    EXPECT_EQ(core::fromQtFormat(QStringLiteral("d 'de' MMMM 'de' yyyy")),
              QStringLiteral("d \"de\" mmmm \"de\" yyyy"));

    const QLocale german(QLocale::German, QLocale::Germany);
    const core::DateTimeFormatSettings de = core::formatSettingsOf(german);
    EXPECT_EQ(de.DateSeparator, QStringLiteral("."));
    EXPECT_EQ(de.LongDayNames[3], QStringLiteral("Donnerstag"));
    // The compound formats built from a locale must match what QLocale itself produces for its
    // short and long dates and its short time.
    EXPECT_EQ(formatDateTime(QStringLiteral("ddddd"), kAfternoon, de),
              german.toString(kAfternoon.date(), QLocale::ShortFormat));
    EXPECT_EQ(formatDateTime(QStringLiteral("dddddd"), kAfternoon, de),
              german.toString(kAfternoon.date(), QLocale::LongFormat));
    EXPECT_EQ(formatDateTime(QStringLiteral("t"), kAfternoon, de),
              german.toString(kAfternoon.time(), QLocale::ShortFormat));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(formatDateTime(QStringLiteral("t"), kAfternoon, core::formatSettingsOf(us)),
              us.toString(kAfternoon.time(), QLocale::ShortFormat));
}
