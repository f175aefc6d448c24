/*
 * Reads and writes option texts in "ProgramOptions", one row per name matched without regard to
 * case, and converts them to and from booleans, integers, amounts and day-number date-times. Every
 * getter goes through readValue and every setter through writeValue, which updates first and
 * inserts only when no row matched. Numbers are read with either a comma or a dot as the decimal
 * mark and written with a dot, so stations with different locales read the same value.
 */
#include "data/ProgramOptions.h"

#include "core/DayNumber.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"

#include <optional>

namespace data::options {
namespace {

const QString kTable = QStringLiteral("ProgramOptions");

// Both sides pass through the dialect's case folding, so "wait warning threshold" finds the row
// stored as "Wait Warning Threshold".
QString whereName(const db::Connection& c) {
    return c.dialect().caseInsensitive(QStringLiteral("\"Property\"")) + QStringLiteral(" = ") +
           c.dialect().caseInsensitive(QStringLiteral(":name"));
}

std::optional<QString> readValue(db::Connection& c, const QString& name) {
    db::Query q(c, QStringLiteral("SELECT \"Value\" FROM \"ProgramOptions\"\nWHERE ") + whereName(c));
    q.bind(QStringLiteral(":name"), name).exec();
    if (!q.next())
        return std::nullopt;
    // A row whose "Value" is NULL reads as an empty text, not as missing.
    return q.value(QStringLiteral("Value")).toString();
}

void writeValue(db::Connection& c, const QString& name, const QString& value) {
    const db::ColumnValues set{{QStringLiteral("Value"), value}};
    const db::Params key{{QStringLiteral(":name"), name}};
    // The usual case, a row already there, costs one statement. Every row that matches the name
    // without regard to case gets the value.
    if (db::updateRows(c, kTable, set, whereName(c), key) > 0)
        return;
    try {
        db::Transaction insert(c); // a savepoint when the caller has a transaction open
        db::insertRow(c, kTable, {{QStringLiteral("Property"), name}, {QStringLiteral("Value"), value}});
        insert.commit();
    } catch (const db::DbError& e) {
        if (e.kind() != db::DbErrorKind::DuplicateKey)
            throw;
        // Another station added it a moment ago: its row now takes our value.
        db::updateRows(c, kTable, set, whereName(c), key);
    }
}

double decodeNumber(const QString& value, bool* ok) {
    QString text = value.trimmed();
    // A comma is accepted as the decimal mark: " 2,75 " reads 2.75, as does "2.75".
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble(ok);
}

} // namespace

bool decodeBoolean(const QString& value) {
    // Only the single letter counts: "T" and "t" are true, while "True" uppercases to "TRUE" and
    // reads false.
    return value.toUpper() == QLatin1String("T");
}

int decodeInteger(const QString& value) {
    if (value.isEmpty())
        return 0;
    bool ok = false;
    // Surrounding spaces are ignored, so " 12 " reads 12, while "12.5" or "abc" throws.
    const int n = value.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(value).toStdString());
    return n;
}

QDateTime decodeDateTime(const QString& value) {
    bool ok = false;
    const double number = decodeNumber(value, &ok);
    // Unreadable text, and a day number core::fromDayNumber cannot turn into a date-time, both
    // fall back to day 0.
    const std::optional<QDateTime> t = core::fromDayNumber(ok ? number : 0.0);
    return t ? *t : *core::fromDayNumber(0.0);
}

QString encodeDateTime(const QDateTime& value) {
    // Always "." whatever the locale: every station must read back the same day.
    return QString::number(core::toDayNumber(value), 'g', 15);
}

bool getBoolean(db::Connection& c, const QString& name, bool defaultValue) {
    const std::optional<QString> v = readValue(c, name);
    return v ? decodeBoolean(*v) : defaultValue;
}

QString getString(db::Connection& c, const QString& name) {
    return readValue(c, name).value_or(QString());
}

int getInteger(db::Connection& c, const QString& name) {
    return decodeInteger(readValue(c, name).value_or(QString()));
}

int getIntegerOr(db::Connection& c, const QString& name, int defaultValue) {
    try {
        const int value = getInteger(c, name);
        // A stored 0 counts as unset, so this call never returns 0 unless defaultValue is 0. "0",
        // "", "abc" and a missing row all give defaultValue.
        return value != 0 ? value : defaultValue;
    } catch (const ConversionError&) {
        return defaultValue;
    }
}

int waitWarningMinutes(db::Connection& c) {
    return getIntegerOr(c, kWaitWarningThreshold, 5);
}

int reservationYellowMinutes(db::Connection& c) {
    return getIntegerOr(c, kReservationYellow, 5);
}

int reservationRedMinutes(db::Connection& c) {
    return getIntegerOr(c, kReservationRed, 10);
}

QStringList getStrings(db::Connection& c, const QStringList& names) {
    QStringList columns;
    // Each name gets its own scalar sub-select and placeholder (:name0, :name1 and so on), so the
    // statement returns one row with one column per name. A missing option's sub-select is NULL
    // and reads as empty.
    for (int i = 0; i < names.size(); ++i)
        columns << QStringLiteral("(SELECT \"Value\" FROM \"ProgramOptions\" WHERE %1 = %2)")
                       .arg(c.dialect().caseInsensitive(QStringLiteral("\"Property\"")),
                            c.dialect().caseInsensitive(QStringLiteral(":name%1").arg(i)));
    db::Query q(c, QStringLiteral("SELECT ") + columns.join(QStringLiteral(",\n       ")));
    for (int i = 0; i < names.size(); ++i)
        q.bind(QStringLiteral(":name%1").arg(i), names[i]);
    q.exec();
    q.next();
    QStringList values;
    for (int i = 0; i < names.size(); ++i)
        values << q.value(i).toString();
    return values;
}

double getCurrency(db::Connection& c, const QString& name) {
    const QString v = readValue(c, name).value_or(QString());
    if (v.isEmpty())
        return 0.0;
    bool ok = false;
    const double amount = decodeNumber(v, &ok);
    // Unlike getDateTime, a stored text that is not a number throws instead of reading 0.
    if (!ok)
        throw ConversionError(
            QStringLiteral("'%1' is not a valid floating point value").arg(v).toStdString());
    return amount;
}

QDateTime getDateTime(db::Connection& c, const QString& name) {
    return decodeDateTime(readValue(c, name).value_or(QString()));
}

void setBoolean(db::Connection& c, const QString& name, bool value) {
    // Written as "T" or "F", the letters decodeBoolean reads.
    writeValue(c, name, value ? QStringLiteral("T") : QStringLiteral("F"));
}

void setString(db::Connection& c, const QString& name, const QString& value) {
    writeValue(c, name, value);
}

void setInteger(db::Connection& c, const QString& name, int value) {
    writeValue(c, name, QString::number(value));
}

void setCurrency(db::Connection& c, const QString& name, double value) {
    // Fifteen significant digits with a dot as the decimal mark, so 12.5 is stored as "12.5" and
    // getCurrency reads it back unchanged.
    writeValue(c, name, QString::number(value, 'g', 15));
}

void setDateTime(db::Connection& c, const QString& name, const QDateTime& value) {
    writeValue(c, name, encodeDateTime(value));
}

bool doesPropertyExist(db::Connection& c, const QString& name) {
    return readValue(c, name).has_value();
}

bool renameProperty(db::Connection& c, const QString& oldName, const QString& newName) {
    // False when no row has oldName; the new name is written as given.
    return db::updateRows(c, kTable, {{QStringLiteral("Property"), newName}}, whereName(c),
                          {{QStringLiteral(":name"), oldName}}) > 0;
}

} // namespace data::options
