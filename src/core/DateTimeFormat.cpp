/*
 * Lays out wall-clock date-times in the station's pattern language and translates Qt locale
 * formats into it. formatDateTime hands the pattern to a Formatter, whose append walks it one run
 * of a letter at a time, in any case, and descends one level into the nested formats the settings
 * hold. fromQtFormat reads a Qt format the same way and rewrites each field as the matching token,
 * quoting other letters so the formatter writes them as they stand. formatSettingsOf runs that
 * translation over a locale's four formats and copies its names, separators and morning and
 * afternoon texts.
 */
#include "core/DateTimeFormat.h"

namespace core {
namespace {

// Counts the characters from `from` that equal the one there, compared upper-cased when
// case-insensitive; it is always at least 1, so a caller advancing by it always moves on. Example:
// "Dddd/" from 0 gives 4. The caller must pass from below the text's size.
int runLength(const QString& text, qsizetype from, Qt::CaseSensitivity cs) {
    const auto same = [&](QChar c) {
        return cs == Qt::CaseSensitive ? c == text[from] : c.toUpper() == text[from].toUpper();
    };
    qsizetype end = from + 1;
    while (end < text.size() && same(text[end]))
        ++end;
    return static_cast<int>(end - from);
}

bool startsAt(const QString& text, qsizetype from, QLatin1String word) {
    return QStringView(text).mid(from).startsWith(word, Qt::CaseInsensitive);
}

// Pads with zeros up to digits but never cuts: number(7, 2) is "07", number(2026, 2) stays "2026".
QString number(int value, int digits) {
    return QString::number(value).rightJustified(digits, QLatin1Char('0'));
}

class Formatter {
public:
    Formatter(const QDateTime& dateTime, const DateTimeFormatSettings& settings)
        : m_date(dateTime.date()), m_time(dateTime.time()), m_settings(settings) {}

    // Nested formats (c, ddddd, t, ...) are followed one level deep, so a format naming itself ends.
    void append(const QString& pattern, int level = 0);

    // Nested append calls write into this same text, so an inserted format lands where its token
    // stood.
    QString result;

private:
    // An h is a 12-hour hour when the first a after it (outside quotes, before the next h) opens a marker.
    static bool markerFollows(const QString& pattern, qsizetype from);
    void appendMarkerOrName(const QString& pattern, qsizetype& i, bool& twelveHour);

    QDate m_date;
    QTime m_time;
    // Held by reference: the settings must outlive the Formatter, which formatDateTime ensures by
    // keeping it inside the call.
    const DateTimeFormatSettings& m_settings;
};

bool Formatter::markerFollows(const QString& pattern, qsizetype from) {
    QChar quote;
    for (qsizetype p = from; p < pattern.size(); ++p) {
        const QChar c = pattern[p];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // A quote starts text to skip, so "hh 'am'" stays 24-hour; an h ends the search because
        // that later hour makes its own check; an a decides by whether it opens one of the three
        // markers, so "aaaa" (a weekday name) does not make the hour 12-hour.
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('h') || c == QLatin1Char('H'))
            return false;
        else if (c == QLatin1Char('a') || c == QLatin1Char('A'))
            return startsAt(pattern, p, QLatin1String("am/pm")) ||
                   startsAt(pattern, p, QLatin1String("a/p")) || startsAt(pattern, p, QLatin1String("ampm"));
    }
    return false;
}

void Formatter::appendMarkerOrName(const QString& pattern, qsizetype& i, bool& twelveHour) {
    const bool afternoon = m_time.hour() >= 12;
    if (startsAt(pattern, i, QLatin1String("am/pm"))) {
        // For "AM/PM" at 14:00 this writes "PM", taken from i + 3; at 09:00 it writes "AM", taken
        // from i.
        result += pattern.mid(afternoon ? i + 3 : i, 2); // the case written in the pattern
        i += 5;
        twelveHour = true;
    } else if (startsAt(pattern, i, QLatin1String("a/p"))) {
        // For "a/p" the afternoon letter sits at i + 2, the morning one at i.
        result += pattern.mid(afternoon ? i + 2 : i, 1);
        i += 3;
        twelveHour = true;
    } else if (startsAt(pattern, i, QLatin1String("ampm"))) {
        result += afternoon ? m_settings.TimePMString : m_settings.TimeAMString;
        i += 4;
        twelveHour = true;
    } else if (startsAt(pattern, i, QLatin1String("aaaa"))) {
        // dayOfWeek counts Monday as 1, matching the Monday-first lists; value() gives an empty
        // name when a list is too short.
        result += m_settings.LongDayNames.value(m_date.dayOfWeek() - 1);
        i += 4;
    } else if (startsAt(pattern, i, QLatin1String("aaa"))) {
        result += m_settings.ShortDayNames.value(m_date.dayOfWeek() - 1);
        i += 3;
    } else {
        // An a that opens no marker or name, such as in "aa", is copied as written, one character
        // per pass.
        result += pattern[i];
        ++i;
    }
}

void Formatter::append(const QString& pattern, int level) {
    // Level 0 is the caller's pattern and level 1 a nested format; a format nested inside that
    // writes nothing, so a settings format that names c or ddddd cannot recurse without end.
    if (level > 1)
        return;
    // Letters inside quotes never reach here, and non-letters leave this unchanged, so in "h:mm"
    // the colon does not break the hour-then-minute link, while in "hh dd mm" the d's do and mm
    // stays the month.
    QChar lastLetter;
    // Once an hour is 12-hour, or a marker has been written, every later hour in this pattern is
    // too; a nested format starts with its own flag.
    bool twelveHour = false;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        QChar token = c.toUpper();
        if (token >= QLatin1Char('A') && token <= QLatin1Char('Z')) {
            if (token == QLatin1Char('M') && lastLetter == QLatin1Char('H'))
                token = QLatin1Char('N');
            lastLetter = token;
        }
        const int count = runLength(pattern, i, Qt::CaseInsensitive); // "Dddd" is one run of four
        switch (token.unicode()) {
        case 'Y':
            i += count;
            // Year 2026 gives "26" for y or yy and "2026" for yyy or longer.
            result += count <= 2 ? number(m_date.year() % 100, 2) : number(m_date.year(), 4);
            break;
        case 'M':
            i += count;
            // m writes 3 for March and mm writes 03; mmm is the short name and four or more m's
            // the long one.
            if (count <= 2)
                result += number(m_date.month(), count);
            else
                result += (count == 3 ? m_settings.ShortMonthNames : m_settings.LongMonthNames)
                              .value(m_date.month() - 1);
            break;
        case 'D':
            i += count;
            // Five d's insert the short date format and six or more the long one, one level down.
            if (count <= 2)
                result += number(m_date.day(), count);
            else if (count == 3)
                result += m_settings.ShortDayNames.value(m_date.dayOfWeek() - 1);
            else if (count == 4)
                result += m_settings.LongDayNames.value(m_date.dayOfWeek() - 1);
            else
                append(count == 5 ? m_settings.ShortDateFormat : m_settings.LongDateFormat, level + 1);
            break;
        case 'H': {
            i += count;
            // A marker written earlier in this pattern counts through the flag; one after this
            // hour is found by looking ahead from the end of the h run.
            twelveHour = twelveHour || markerFollows(pattern, i);
            int hour = m_time.hour();
            if (twelveHour)
                hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
            // Runs longer than two still pad to two digits: hhh at 09:00 gives "09".
            result += number(hour, qMin(count, 2));
            break;
        }
        case 'N':
            i += count;
            result += number(m_time.minute(), qMin(count, 2));
            break;
        case 'S':
            i += count;
            result += number(m_time.second(), qMin(count, 2));
            break;
        case 'Z':
            i += count;
            // At 7 ms, z writes "7" and zz or longer writes "007".
            result += number(m_time.msec(), count == 1 ? 1 : 3);
            break;
        case 'T':
            i += count;
            // t inserts the short time format, tt or longer the long one.
            append(count == 1 ? m_settings.ShortTimeFormat : m_settings.LongTimeFormat, level + 1);
            break;
        case 'C':
            i += count;
            append(m_settings.ShortDateFormat, level + 1);
            // Milliseconds are not checked, so 00:00:00.500 still counts as midnight and shows the
            // date alone.
            if (m_time.hour() != 0 || m_time.minute() != 0 || m_time.second() != 0) {
                result += QLatin1Char(' ');
                append(m_settings.LongTimeFormat, level + 1);
            }
            break;
        case 'A':
            // Markers are not runs of one letter, so the helper moves i itself and count goes
            // unused.
            appendMarkerOrName(pattern, i, twelveHour);
            break;
        case '/':
            ++i;
            result += m_settings.DateSeparator;
            break;
        case ':':
            ++i;
            result += m_settings.TimeSeparator;
            break;
        case '"':
        case '\'': {
            // An unclosed quote takes the rest of the pattern as text, and i then passes the end,
            // which ends the loop; two quotes in a row write nothing, so a quote mark is written
            // by enclosing it in the other kind.
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            result += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            break;
        }
        default:
            // Characters and letters that are not tokens are copied one per pass, in the pattern's
            // case.
            result += c;
            ++i;
        }
    }
}

// Appends Qt's literal text so that the pattern language writes it as it stands.
void appendLiteral(QString& out, const QString& text) {
    if (text.isEmpty())
        return;
    // Double quotes are used unless the text holds one: literal de becomes "de", and a lone double
    // quote becomes '"'.
    const QChar quote = text.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
    out += quote + text + quote;
}

// The first character that is not a letter, quote or space: for "dd.MM.yyyy" it is "."; a format
// with none keeps the fallback.
QString firstSeparator(const QString& format, const QString& fallback) {
    for (const QChar c : format)
        if (!c.isLetter() && c != QLatin1Char('"') && c != QLatin1Char('\'') && !c.isSpace())
            return QString(c);
    return fallback;
}

} // namespace

QString fromQtFormat(const QString& qtFormat) {
    QString out;
    qsizetype i = 0;
    while (i < qtFormat.size()) {
        const QChar c = qtFormat[i];
        if (c == QLatin1Char('\'')) {
            // Quoted text; two quotes in a row stand for one quote.
            QString text;
            qsizetype p = i + 1;
            while (p < qtFormat.size()) {
                if (qtFormat[p] == QLatin1Char('\'')) {
                    if (p + 1 < qtFormat.size() && qtFormat[p + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        p += 2;
                        continue;
                    }
                    break;
                }
                text += qtFormat[p++];
            }
            // An empty quote pair is Qt's own literal quote and is written as "'"; an unclosed
            // quote takes the rest of the text, and i then passes the end.
            appendLiteral(out, p == i + 1 && p < qtFormat.size() ? QStringLiteral("'") : text);
            i = p + 1;
            continue;
        }
        // Case-sensitive here because Qt gives case a meaning: MM is the month and mm the minutes.
        const int count = runLength(qtFormat, i, Qt::CaseSensitive);
        switch (c.unicode()) {
        case 'd':
        case 'y':
        case 's':
        case 'z':
            out += QString(count, c);
            break;
        case 'M':
            out += QString(count, QLatin1Char('m'));
            break;
        case 'h':
        case 'H':
            // Both Qt hour letters become h, and the formatter prints a 12-hour value only when a
            // marker follows; runs past two are cut to hh.
            out += QString(qMin(count, 2), QLatin1Char('h'));
            break;
        case 'm':
            // Qt minutes become n so that they are never read as months when they do not follow an
            // hour directly.
            out += QString(qMin(count, 2), QLatin1Char('n'));
            break;
        case 'A':
        case 'a':
            // Qt's a, A, ap and AP all become ampm, which prints the locale's own text, so the
            // case Qt asks for is not kept.
            out += QStringLiteral("ampm");
            // "AP" and "ap" are one marker.
            if (i + 1 < qtFormat.size() && qtFormat[i + 1].toUpper() == QLatin1Char('P')) {
                // Both letters of the marker are used up here, which is why the common advance
                // below is skipped.
                i += 2;
                continue;
            }
            break;
        case 't': // time zone: the station's times have none
            break;
        default:
            // Other letters are quoted so the formatter does not take them as tokens, and a double
            // quote is quoted since it opens text there; / and : pass through and come out as the
            // settings' separators.
            if (c.isLetter() || c == QLatin1Char('"'))
                appendLiteral(out, QString(count, c));
            else
                out += QString(count, c);
        }
        i += count;
    }
    // Dropping a time zone can leave an end space: "HH:mm:ss t" becomes "hh:nn:ss " before the
    // trim.
    return out.trimmed();
}

DateTimeFormatSettings formatSettingsOf(const QLocale& locale) {
    DateTimeFormatSettings s;
    s.ShortDateFormat = fromQtFormat(locale.dateFormat(QLocale::ShortFormat));
    s.LongDateFormat = fromQtFormat(locale.dateFormat(QLocale::LongFormat));
    s.ShortTimeFormat = fromQtFormat(locale.timeFormat(QLocale::ShortFormat));
    s.LongTimeFormat = fromQtFormat(locale.timeFormat(QLocale::LongFormat));
    // The current default is the fallback, so a locale whose format has no separator keeps "/" and
    // ":".
    s.DateSeparator = firstSeparator(locale.dateFormat(QLocale::ShortFormat), s.DateSeparator);
    s.TimeSeparator = firstSeparator(locale.timeFormat(QLocale::ShortFormat), s.TimeSeparator);
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    // Qt's day 1 is Monday, the same order as the settings' lists.
    for (int day = 1; day <= 7; ++day) {
        s.ShortDayNames[day - 1] = locale.dayName(day, QLocale::ShortFormat);
        s.LongDayNames[day - 1] = locale.dayName(day, QLocale::LongFormat);
    }
    for (int month = 1; month <= 12; ++month) {
        s.ShortMonthNames[month - 1] = locale.monthName(month, QLocale::ShortFormat);
        s.LongMonthNames[month - 1] = locale.monthName(month, QLocale::LongFormat);
    }
    return s;
}

QString formatDateTime(const QString& pattern, const QDateTime& dateTime,
                       const DateTimeFormatSettings& settings) {
    if (!dateTime.isValid())
        return QString();
    Formatter formatter(dateTime, settings);
    // An empty pattern becomes "c" for the short date and, unless midnight, the long time.
    formatter.append(pattern.isEmpty() ? QStringLiteral("c") : pattern);
    return formatter.result;
}

} // namespace core
