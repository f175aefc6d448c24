/*
 * Loads a restaurant described in JSON into a database in one transaction, turning each JSON value
 * into the stored form its column's type needs. loadRestaurant first fixes the service moment from
 * the file's "@service" values and its reservation options. For each table and row it then lets
 * rowAtLoading pick the row's form at this moment and storedValue convert each column, and writes
 * the row. Relative date-times go through relativeDateTime against now or the service moment, and
 * any value that does not fit throws LoadError. On PostgreSQL each auto-increment counter is moved
 * past the numbers the file gave.
 */
#include "dataserver/RestaurantLoader.h"

#include "core/WallClock.h"
#include "data/ProgramOptions.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SchemaDdl.h"
#include "db/Transaction.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <optional>

namespace dataserver {
namespace {

// Stored date-times are written with four-digit years.
QDateTime storable(const QDateTime& t) {
    // A date-time before year 1 or after year 9999 becomes invalid, and callers refuse it.
    return t.isValid() && t.date().year() >= 1 && t.date().year() <= 9999 ? t : QDateTime();
}

QDateTime relativeDateTime(const QString& text, const QDateTime& now, const QDateTime& service) {
    // "@now-25m" is 25 minutes before now and "@service+2h" two hours after the service moment; an
    // offset without a unit, as in "@now+5", does not match and is refused.
    static const QRegularExpression nowForm(QStringLiteral("^@(now|service)(?:([+-]\\d+)([mhd]))?$"));
    static const QRegularExpression todayForm(
        QStringLiteral("^@today(?:([+-]\\d+)d)?(?: (\\d{1,2}):(\\d{2}))?$"));
    // An offset beyond the dates that can be stored is refused, not read as none.
    bool ok = true;
    if (const auto m = nowForm.match(text); m.hasMatch()) {
        const QDateTime& anchor = m.captured(1) == QLatin1String("now") ? now : service;
        // ok stays true when no offset is given; a number too large for 64 bits clears it, and a
        // product with the unit's seconds that overflows is refused too. Both cases return an
        // invalid date-time.
        const qint64 amount = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong(&ok);
        const QString unit = m.captured(3);
        const qint64 unitSeconds = unit == QLatin1String("m")   ? 60
                                   : unit == QLatin1String("h") ? 3600
                                                                : 86400;
        qint64 seconds = 0;
        if (!ok || qMulOverflow(amount, unitSeconds, &seconds))
            return {};
        const QDateTime t = storable(anchor.addSecs(seconds));
        if (!t.isValid())
            return {};
        // Seconds are kept and milliseconds dropped, so "@now" is written to the whole second.
        return core::wallClock(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
    }
    if (const auto m = todayForm.match(text); m.hasMatch()) {
        const qint64 days = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong(&ok);
        if (!ok)
            return {};
        // Day offsets count from now's date, never from the service moment: "@today+1d 18:00" is
        // tomorrow at 18:00, and a bare "@today" is midnight.
        const QDate day = now.date().addDays(days);
        const QTime time =
            m.captured(2).isEmpty() ? QTime(0, 0) : QTime(m.captured(2).toInt(), m.captured(3).toInt());
        // An hour or minute out of range, as in "@today 25:00", makes an invalid time, and the
        // text is refused.
        if (time.isValid())
            return storable(core::wallClock(day, time));
    }
    return {};
}

QDateTime absoluteDateTime(const QString& text) {
    // Tries a full date and time first, then a date alone, which stands for midnight.
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (t.isValid())
        return core::wallClock(t.date(), t.time());
    return core::wallClock(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
}

// The reservation hours of the day as the file's own options give them.
std::optional<std::pair<QDateTime, QDateTime>> reservationHours(const QJsonObject& tables, const QDate& day) {
    // The option name uses the C locale's short day name, so on a Saturday it is "Reservation Sat
    // " followed by "From" or "To", matched without regard to case.
    const QString option =
        QStringLiteral("Reservation %1 ").arg(QLocale::c().dayName(day.dayOfWeek(), QLocale::ShortFormat));
    std::optional<QTime> from;
    std::optional<QTime> to;
    for (const QJsonValue& row : tables.value(QLatin1String("ProgramOptions")).toArray()) {
        const QString property = row.toObject().value(QLatin1String("Property")).toString();
        const QTime time =
            data::options::decodeDateTime(row.toObject().value(QLatin1String("Value")).toString()).time();
        if (property.compare(option + QLatin1String("From"), Qt::CaseInsensitive) == 0)
            from = time;
        else if (property.compare(option + QLatin1String("To"), Qt::CaseInsensitive) == 0)
            to = time;
    }
    // Both ends are needed; with either one missing, the service moment stays at now.
    if (!from || !to)
        return std::nullopt;
    return std::pair(core::wallClock(day, *from), core::wallClock(day, *to));
}

QDateTime serviceMoment(const QJsonObject& tables, const QDateTime& now) {
    const auto hours = reservationHours(tables, now.date());
    if (!hours)
        return now;
    QDateTime earliest;
    QDateTime latest;
    // Every "@service" value of every table is first placed against now itself, to learn the span
    // the values cover.
    for (const QJsonValue& rows : tables)
        for (const QJsonValue& row : rows.toArray())
            for (const QJsonValue& value : row.toObject()) {
                const QString text = value.toString();
                const QDateTime t = text.startsWith(QLatin1String("@service"))
                                        ? relativeDateTime(text, now, now)
                                        : QDateTime();
                if (!t.isValid())
                    continue;
                if (!earliest.isValid() || t < earliest)
                    earliest = t;
                if (!latest.isValid() || t > latest)
                    latest = t;
            }
    if (!earliest.isValid())
        return now;
    // With hours 17:00 to 23:00 and values from service-45m to service+2h, a load at 16:00 gives
    // the span 15:15 to 18:00. It ends inside the hours but starts 1h45m early, so service is
    // 17:45. A load at 22:30 gives 21:45 to 00:30, which ends 1h30m late, so service moves back to
    // 21:00.
    qint64 shift = 0;
    if (latest > hours->second)
        shift = latest.secsTo(hours->second);
    // Values that span more than the hours start with them.
    if (earliest.addSecs(shift) < hours->first)
        shift = earliest.secsTo(hours->first);
    // Only the service moment moves; "@now" values stay where they are.
    return now.addSecs(shift);
}

bool isColourColumn(const QString& name) {
    return name == QLatin1String("Fill Color") || name == QLatin1String("Line Color") ||
           name == QLatin1String("Color");
}

// Every refused value ends here, quoted as JSON so that a string and a number can be told apart in
// the message.
[[noreturn]] void fail(const db::ColumnDef& column, const QJsonValue& value) {
    throw LoadError(
        QStringLiteral("Column \"%1\" cannot take the value %2")
            .arg(column.name,
                 QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)))
            .toStdString());
}

// A row with "@since" stands as given from that moment on. Loaded before it, the row stands as it was then:
// with the values of its "@before" in place of its own, or not at all when it has none. So a file records as
// past nothing that lies after the moment it is loaded.
std::optional<QJsonObject> rowAtLoading(QJsonObject row, const QDateTime& now, const QDateTime& service) {
    // Both keys are removed from the row, so they never reach the column lookup, where they would
    // count as unknown columns.
    const QJsonValue since = row.take(QLatin1String("@since"));
    const QJsonValue before = row.take(QLatin1String("@before"));
    if (since.isUndefined() && before.isUndefined())
        return row;
    static const db::ColumnDef sinceColumn{QStringLiteral("@since"), db::ColumnType::DateTime};
    // A "@before" without "@since" is refused, because the missing value converts to an invalid
    // date-time.
    const QDateTime from = storedValue(sinceColumn, since, now, service).toDateTime();
    if (!from.isValid())
        fail(sinceColumn, since);
    if (!before.isUndefined() && !before.isObject())
        fail(db::ColumnDef{QStringLiteral("@before"), db::ColumnType::Text}, before);
    // Once "@since" is not after now, the row stands as given and its "@before" is dropped.
    if (from <= now)
        return row;
    if (before.isUndefined())
        return std::nullopt;
    const QJsonObject earlier = before.toObject();
    // Keys of "@before" replace the row's values and may add columns; columns it does not name
    // keep their own values.
    for (auto it = earlier.begin(); it != earlier.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

} // namespace

QVariant storedValue(const db::ColumnDef& column, const QJsonValue& value, const QDateTime& now,
                     const QDateTime& service) {
    using T = db::ColumnType;
    // Null or absent becomes a null value for every column type, before any type check.
    if (value.isNull() || value.isUndefined())
        return {};
    switch (column.type) {
    case T::Text:
    case T::Memo:
        if (!value.isString())
            fail(column, value);
        return value.toString();
    case T::Integer:
    case T::AutoInc:
        if (value.isString() && isColourColumn(column.name)) {
            const QString s = value.toString();
            bool ok = false;
            // "#FF8000" reads as 0xFF8000 and is stored as 0x0080FF; text of another length,
            // without "#", or with a non-hex digit is refused.
            const uint rgb = s.mid(1).toUInt(&ok, 16);
            if (!s.startsWith(QLatin1Char('#')) || s.size() != 7 || !ok)
                fail(column, value);
            // Stored as $00BBGGRR: red in the low byte.
            return static_cast<int>(((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff));
        }
        // Outside colour columns, integer columns take only JSON numbers.
        if (!value.isDouble())
            fail(column, value);
        return value.toInteger();
    case T::Currency:
        if (!value.isDouble())
            fail(column, value);
        return value.toDouble();
    case T::Boolean:
        if (!value.isBool())
            fail(column, value);
        return value.toBool();
    case T::DateTime:
    case T::Date: {
        if (!value.isString())
            fail(column, value);
        const QString s = value.toString();
        const QDateTime t =
            s.startsWith(QLatin1Char('@')) ? relativeDateTime(s, now, service) : absoluteDateTime(s);
        if (!t.isValid())
            fail(column, value);
        return column.type == T::Date ? QVariant(t.date()) : QVariant(t);
    }
    case T::Blob:
        if (!value.isString())
            fail(column, value);
        // Blob values are Base64 text.
        return QByteArray::fromBase64(value.toString().toLatin1());
    }
    fail(column, value);
}

int loadRestaurant(db::Connection& connection, const QByteArray& json, const QDateTime& now) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull())
        throw LoadError(QStringLiteral("The restaurant file is not valid JSON: %1 (at byte %2)")
                            .arg(parseError.errorString(), QString::number(parseError.offset))
                            .toStdString());
    // A document whose top is not an object, or that has no "tables" object, loads no rows.
    const QJsonObject tables = doc.object().value(QLatin1String("tables")).toObject();
    // Fixed once, before any row, so every relative value of the file counts from the same service
    // moment.
    const QDateTime service = serviceMoment(tables, now);

    int rows = 0;
    db::Transaction transaction(connection);
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        // Table names must match the schema's, and one unknown name stops the whole load.
        const db::TableDef* table = db::findTable(it.key());
        if (!table)
            throw LoadError(QStringLiteral("Unknown table \"%1\"").arg(it.key()).toStdString());
        for (const QJsonValue& rowValue : it.value().toArray()) {
            const std::optional<QJsonObject> row = rowAtLoading(rowValue.toObject(), now, service);
            // A row dated after now that has no "@before" is skipped and not counted.
            if (!row)
                continue;
            db::ColumnValues values;
            for (auto c = row->begin(); c != row->end(); ++c) {
                const db::ColumnDef* column = table->column(c.key());
                if (!column)
                    throw LoadError(QStringLiteral("Unknown column \"%1\" of table \"%2\"")
                                        .arg(c.key(), table->name)
                                        .toStdString());
                values.append({column->name, storedValue(*column, c.value(), now, service)});
            }
            db::insertRow(connection, table->name, values);
            // Counts only the rows actually written.
            ++rows;
        }
        // Rows given with their own numbers leave PostgreSQL's counter behind; move it past them.
        if (connection.engine() == db::Engine::PostgreSQL)
            for (const db::ColumnDef& c : table->columns)
                if (c.type == db::ColumnType::AutoInc)
                    db::scalar(connection,
                               QStringLiteral("SELECT setval(pg_get_serial_sequence(:table, :column), "
                                              "COALESCE(MAX(%1), 1), MAX(%1) IS NOT NULL) FROM %2")
                                   .arg(db::quoted(c.name), db::quoted(table->name)),
                               {{QStringLiteral(":table"), db::quoted(table->name)},
                                {QStringLiteral(":column"), c.name}});
    }
    // Reached only when every row of every table was written.
    transaction.commit();
    return rows;
}

QByteArray sampleRestaurantJson() {
    // The sample is read from the program's Qt resources, not from disk.
    QFile file(QStringLiteral(":/dataserver/restaurant.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw LoadError("The sample restaurant is missing from this program.");
    return file.readAll();
}

} // namespace dataserver
