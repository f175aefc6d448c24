#include "db/SqlValue.h"

#include "core/WallClock.h"

namespace db {

QString toSqlText(const QDateTime& dateTime) {
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString toSqlText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QVariant toBindable(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QVariant(toSqlText(dt)) : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(toSqlText(d)) : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QString: {
        // A zero character would end the text early in the driver's statement.
        QString text = value.toString();
        return text.contains(QChar(0)) ? QVariant(text.remove(QChar(0))) : value;
    }
    default:
        return value;
    }
}

namespace {

// The number written in `count` digits from `from` on, or -1 when one of them is not a digit.
int digitsAt(const QString& text, int from, int count) {
    int number = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" read digit by digit: every refresh of a screen reads hundreds.
QDateTime fromSqlText(const QString& text) {
    const bool hasTime = text.size() == 19;
    if ((text.size() != 10 && !hasTime) || text.at(4) != u'-' || text.at(7) != u'-' ||
        (hasTime && (text.at(10) != u' ' || text.at(13) != u':' || text.at(16) != u':')))
        return {};
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    const QTime time =
        hasTime ? QTime(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2)) : QTime(0, 0);
    if (!date.isValid() || !time.isValid())
        return {};
    return core::wallClock(date, time);
}

} // namespace

QDateTime toDateTime(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime) {
        // Keep the wall-clock reading as stored; the driver may have tagged it with a zone.
        const QDateTime dt = value.toDateTime();
        return core::wallClock(dt.date(), dt.time());
    }
    if (value.typeId() == QMetaType::QDate)
        return core::wallClock(value.toDate(), QTime(0, 0));
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot > 0)
        text.truncate(dot);
    if (text.size() == 16)
        text += QLatin1String(":00");
    return fromSqlText(text);
}

QDate toDate(const QVariant& value) {
    return toDateTime(value).date();
}

QVariant fromOptionalInt(const std::optional<int>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

std::optional<int> toOptionalInt(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}

} // namespace db
