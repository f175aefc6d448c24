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
    if (text.size() == 10)
        return core::wallClock(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (text.size() == 16)
        text += QLatin1String(":00");
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return {};
    return core::wallClock(date, time);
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
