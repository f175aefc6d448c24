/*
 * Serves the customer lookup from the Customer and CustomerPhones tables, plus the caller-ID line
 * table. Search joins phones to customers, picks its condition by search kind and pages the result
 * with LIMIT and OFFSET. NumbersOf, AddPhone and DeletePhone keep a customer's phone rows;
 * DeletePhone works in a transaction that locks those rows first. The caller-ID methods issue the
 * same statements as CallerIdLines, with the same status meanings, taken being kLineTaken.
 */
#include "data/CustomerData.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"

namespace data {
namespace {

// Each search row pairs one phone with its customer, so a customer with three numbers appears
// three times and a customer with none does not appear.
const QString kSelectPhones =
    QStringLiteral("SELECT p.\"Number\", c.\"Name\", c.\"Code\", c.\"Street 1\", p.\"Email\", p.\"Contact\"\n"
                   "FROM \"CustomerPhones\" p, \"Customer\" c\n"
                   "WHERE p.\"Customer Code\" = c.\"Code\"\n");

// The text as a LIKE pattern that finds it anywhere, its own % and _ taken literally.
QString ContainsPattern(const QString& text) {
    // Backslashes are doubled first, so the backslashes added before % and _ are not doubled
    // again. For example, "50%_off" becomes "%50\%\_off%", which finds that exact text anywhere in
    // a value.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Returns the extra condition for the kind. All adds nothing, so every phone row matches. Phone
// and CustomerCode compare exactly, and NameOrAddress tries four contains-patterns plus an exact
// customer code.
QString SearchCondition(CustomerSearchKind kind) {
    switch (kind) {
    case CustomerSearchKind::Phone:
        return QStringLiteral("AND p.\"Number\" = :value\n");
    case CustomerSearchKind::NameOrAddress:
        return QStringLiteral("AND (UPPER(c.\"Name\") LIKE :name ESCAPE '\\'\n"
                              "OR UPPER(p.\"Email\") LIKE :email ESCAPE '\\'\n"
                              "OR UPPER(p.\"Contact\") LIKE :contact ESCAPE '\\'\n"
                              "OR UPPER(c.\"Street 1\") LIKE :street ESCAPE '\\'\n"
                              "OR UPPER(c.\"Code\") = :value)\n");
    case CustomerSearchKind::CustomerCode:
        return QStringLiteral("AND p.\"Customer Code\" = :value\n");
    case CustomerSearchKind::All:
        break;
    }
    return {};
}

// Columns are taken by position in the order that kSelectLines lists them.
CallerIdLine LineOf(const db::Query& q) {
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), db::toDateTime(q.value(3)),
            q.value(4).toInt()};
}

const QString kSelectLines =
    QStringLiteral("SELECT \"Line\", \"Phone\", \"Name\", \"Date Created\", \"Status\" FROM \"CALLERID\"\n");

} // namespace

// Pages come from offset and limit: offset 40 with limit 20 returns rows 41 to 60 of the ordered
// result.
std::vector<CustomerPhoneRow> CustomerData::Search(const CustomerSearch& search, int offset, int limit) {
    // The row's own identity breaks ties between equal numbers, so pages neither repeat nor skip a row.
    db::Query q(m_connection, kSelectPhones + SearchCondition(search.Kind) +
                                  QStringLiteral("ORDER BY p.\"Number\", p.%1\nLIMIT :limit OFFSET :offset")
                                      .arg(m_connection.dialect().rowIdentity()));
    // The same escaped pattern is bound to all four LIKE placeholders, while :value carries the
    // raw text for the exact customer-code comparison.
    if (search.Kind == CustomerSearchKind::NameOrAddress) {
        const QString pattern = ContainsPattern(search.Value);
        for (const char* column : {":name", ":email", ":contact", ":street"})
            q.bind(QString::fromLatin1(column), pattern);
    }
    // The All condition has no :value placeholder, so nothing is bound to it.
    if (search.Kind != CustomerSearchKind::All)
        q.bind(QStringLiteral(":value"), search.Value);
    q.bind(QStringLiteral(":limit"), limit).bind(QStringLiteral(":offset"), offset).exec();
    std::vector<CustomerPhoneRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    return rows;
}

std::optional<Customer> CustomerData::FindCustomer(const QString& code) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Code\", \"Name\" FROM \"Customer\" WHERE \"Code\" = :code"));
    q.bind(QStringLiteral(":code"), code).exec();
    if (!q.next())
        return std::nullopt;
    return Customer{q.value(0).toString(), q.value(1).toString()};
}

bool CustomerData::HasCustomers() {
    // An invalid scalar means the probe found no customer row.
    return db::scalar(m_connection, QStringLiteral("SELECT 1 FROM \"Customer\" LIMIT 1")).isValid();
}

QStringList CustomerData::NumbersOf(const QString& customerCode) {
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\" FROM \"CustomerPhones\"\n"
                                             "WHERE \"Customer Code\" = :code\n"
                                             "ORDER BY %1")
                                  .arg(m_connection.dialect().rowIdentity()));
    // Ordering by the dialect's row identity gives the same order on every call.
    q.bind(QStringLiteral(":code"), customerCode).exec();
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    return numbers;
}

void CustomerData::AddPhone(const QString& customerCode, const QString& number) {
    // The row is stamped with the server clock's time rather than the station's, and its
    // description and type are fixed texts.
    db::insertRow(m_connection, QStringLiteral("CustomerPhones"),
                  {{QStringLiteral("Customer Code"), customerCode},
                   {QStringLiteral("Number"), number},
                   {QStringLiteral("Description"), QStringLiteral("Added from an order")},
                   {QStringLiteral("Type"), QStringLiteral("Home")},
                   {QStringLiteral("Date Modified"), m_clock.serverNow()}});
}

PhoneDeletion CustomerData::DeletePhone(const QString& customerCode, const QString& number) {
    db::Transaction transaction(m_connection);
    // The customer's rows stay as read until the delete: another station's delete waits for this one.
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\" FROM \"CustomerPhones\"\n"
                                             "WHERE \"Customer Code\" = :code") +
                                  m_connection.dialect().lockRowsSuffix());
    // The numbers are read after the lock, so the checks below still hold when the delete runs.
    q.bind(QStringLiteral(":code"), customerCode).exec();
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    // Gone covers a number that another station already deleted.
    if (!numbers.contains(number))
        return PhoneDeletion::Gone;
    // Rows are counted, not distinct numbers, so a customer with the same number on two rows may
    // lose one of them and keep the other.
    if (numbers.size() < 2)
        return PhoneDeletion::LastNumber;
    // A number added twice is two equal rows: one of them goes.
    const QString id = m_connection.dialect().rowIdentity();
    // The subquery picks one row's identity, so only one of several equal rows is deleted.
    db::execute(m_connection,
                QStringLiteral("DELETE FROM \"CustomerPhones\" WHERE %1 IN (\n"
                               "  SELECT %1 FROM \"CustomerPhones\"\n"
                               "  WHERE \"Customer Code\" = :code AND \"Number\" = :number LIMIT 1)")
                    .arg(id),
                {{QStringLiteral(":code"), customerCode}, {QStringLiteral(":number"), number}});
    transaction.commit();
    // The early returns above end before the delete and without committing.
    return PhoneDeletion::Deleted;
}

std::vector<CallerIdLine> CustomerData::CallerIdLines() {
    // Same query and mapping as CallerIdLines::all: every line, in line order.
    db::Query q(m_connection, kSelectLines + QStringLiteral("ORDER BY \"Line\""));
    q.exec();
    std::vector<CallerIdLine> lines;
    while (q.next())
        lines.push_back(LineOf(q));
    return lines;
}

std::optional<CallerIdLine> CustomerData::FindCallerIdLine(int line) {
    db::Query q(m_connection, kSelectLines + QStringLiteral("WHERE \"Line\" = :line"));
    q.bind(QStringLiteral(":line"), line).exec();
    if (!q.next())
        return std::nullopt;
    return LineOf(q);
}

void CustomerData::EnsureCallerIdLines(int count) {
    db::Transaction transaction(m_connection);
    // Inserts the missing lines from 1 to count, idle, inside one transaction; existing lines are
    // untouched.
    for (int line = 1; line <= count; ++line)
        if (!db::scalar(m_connection, QStringLiteral("SELECT 1 FROM \"CALLERID\" WHERE \"Line\" = :line"),
                        {{QStringLiteral(":line"), line}})
                 .isValid())
            db::insertRow(m_connection, QStringLiteral("CALLERID"),
                          {{QStringLiteral("Line"), line},
                           {QStringLiteral("Phone"), QString()},
                           {QStringLiteral("Name"), QString()},
                           {QStringLiteral("Status"), 0}});
    transaction.commit();
}

void CustomerData::RingLine(int line, const QString& phone, const QString& name, const QDateTime& at) {
    db::Transaction transaction(m_connection);
    const db::ColumnValues values{{QStringLiteral("Phone"), phone},
                                  {QStringLiteral("Name"), name},
                                  {QStringLiteral("Date Created"), at},
                                  {QStringLiteral("Status"), 0}};
    // Updates the line if it exists and otherwise inserts it, with the status reset to ringing
    // (0).
    if (db::updateRows(m_connection, QStringLiteral("CALLERID"), values, QStringLiteral("\"Line\" = :line"),
                       {{QStringLiteral(":line"), line}}) == 0) {
        db::ColumnValues row = values;
        row.prepend({QStringLiteral("Line"), line});
        db::insertRow(m_connection, QStringLiteral("CALLERID"), row);
    }
    transaction.commit();
}

bool CustomerData::ClaimLine(int line) {
    // True only when this update took a ringing line; an idle or already taken line gives false.
    return db::execute(m_connection,
                       QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = :taken\n"
                                      "WHERE \"Line\" = :line AND \"Phone\" <> '' AND \"Status\" <> :taken2"),
                       {{QStringLiteral(":taken"), kLineTaken},
                        {QStringLiteral(":line"), line},
                        {QStringLiteral(":taken2"), kLineTaken}}) == 1;
}

bool CustomerData::ReleaseLine(int line, int status) {
    // Only a taken line goes back to the given status.
    return db::execute(m_connection,
                       QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = :status\n"
                                      "WHERE \"Line\" = :line AND \"Status\" = :taken"),
                       {{QStringLiteral(":status"), status},
                        {QStringLiteral(":line"), line},
                        {QStringLiteral(":taken"), kLineTaken}}) == 1;
}

void CustomerData::ClearLine(int line) {
    // Empties the line whatever its status, taken lines included.
    db::execute(m_connection,
                QStringLiteral("UPDATE \"CALLERID\" SET \"Phone\" = '', \"Name\" = '', \"Status\" = 0\n"
                               "WHERE \"Line\" = :line"),
                {{QStringLiteral(":line"), line}});
}

void CustomerData::AgeRingingLines(const QDateTime& yellowSince, const QDateTime& redSince,
                                   const QDateTime& clearSince) {
    db::Transaction transaction(m_connection);
    const QString ringing =
        QStringLiteral("\"Phone\" <> '' AND \"Status\" < :taken AND \"Date Created\" <= ");
    // Same order as CallerIdLines::age: clear, then red, then yellow. A cleared line drops out of
    // the later steps, and a line already at 4 is not set back to 3.
    db::execute(
        m_connection,
        QStringLiteral("UPDATE \"CALLERID\" SET \"Phone\" = '', \"Name\" = '', \"Status\" = 0\nWHERE ") +
            ringing + QStringLiteral(":since"),
        {{QStringLiteral(":taken"), kLineTaken}, {QStringLiteral(":since"), clearSince}});
    db::execute(m_connection,
                QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 4\nWHERE ") + ringing +
                    QStringLiteral(":since AND \"Status\" <> 4"),
                {{QStringLiteral(":taken"), kLineTaken}, {QStringLiteral(":since"), redSince}});
    db::execute(m_connection,
                QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 3\nWHERE ") + ringing +
                    QStringLiteral(":since AND \"Status\" < 3"),
                {{QStringLiteral(":taken"), kLineTaken}, {QStringLiteral(":since"), yellowSince}});
    transaction.commit();
}

} // namespace data
