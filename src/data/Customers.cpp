/*
 * Reads and writes customers and their telephone numbers through a db::Connection, building SQL
 * text whose engine-specific parts (row identity, upper-case LIKE, row-lock suffix) come from the
 * connection's dialect. search runs the statement from searchStatement, binds the placeholders its
 * kind uses and copies each result row by position into a CustomerPhoneRow. addPhone and
 * deletePhone each open a db::Transaction, take row locks first and only then check and write,
 * calling commit() only on the path that writes. readPhones serves both the plain listing and the
 * locked read inside deletePhone.
 */
#include "data/Customers.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Schema.h"
#include "db/Transaction.h"

#include <algorithm>

namespace data {
namespace {

const QString kCustomerPhones = QStringLiteral("CustomerPhones");

// The six columns in a fixed order: search reads them by position 0 to 5, so this order must match
// the CustomerPhoneRow initializer there and both halves of the name-or-address union.
const QString kPhoneColumns =
    QStringLiteral("SELECT p.\"Number\", c.\"Name\", c.\"Code\", c.\"Street 1\", p.\"Email\", p.\"Contact\"");

} // namespace

// Phone, CustomerCode and All share one join and differ only in an extra AND clause; NameOrAddress
// leaves the switch and builds a union of two subqueries instead.
QString searchStatement(CustomerSearchKind kind, const db::Dialect& dialect) {
    const QString id = dialect.rowIdentity();
    // The row's own identity breaks ties between equal numbers, so pages neither repeat nor skip a row.
    const QString page = QStringLiteral("LIMIT :limit OFFSET :offset");
    const QString joined = kPhoneColumns + QStringLiteral("\nFROM \"CustomerPhones\" p, \"Customer\" c\n"
                                                          "WHERE p.\"Customer Code\" = c.\"Code\"\n");
    const QString ordered = QStringLiteral("ORDER BY p.\"Number\", p.%1\n").arg(id) + page;
    switch (kind) {
    case CustomerSearchKind::Phone:
        return joined + QStringLiteral("AND p.\"Number\" = :value\n") + ordered;
    case CustomerSearchKind::CustomerCode:
        return joined + QStringLiteral("AND p.\"Customer Code\" = :value\n") + ordered;
    case CustomerSearchKind::All:
        return joined + ordered;
    case CustomerSearchKind::NameOrAddress:
        break;
    }
    // A text found anywhere in four columns: no index helps, the file is read whole. The customers' columns
    // and the phones' are searched apart, each table read once and joined only for the rows found, since
    // looking up every phone's customer costs more than the search itself.
    const QString identities = QStringLiteral(", p.%1 AS \"Phone Row\", c.%1 AS \"Customer Row\"\n").arg(id);
    // Wraps the dialect's upper-case LIKE for a column and its placeholder, both given as Latin-1
    // literals.
    const auto like = [&dialect](const char* column, const char* pattern) {
        return dialect.upperLike(QString::fromLatin1(column), QString::fromLatin1(pattern));
    };
    // UNION drops duplicate rows, so a phone matching in both halves appears once; the selected
    // row identities keep two distinct phone rows with identical visible columns from being
    // merged. The outer ORDER BY names output columns because the aliases p and c do not exist
    // outside "found".
    return QStringLiteral("SELECT * FROM (\n") + kPhoneColumns + identities +
           QStringLiteral("FROM \"Customer\" c CROSS JOIN \"CustomerPhones\" p\n"
                          "WHERE p.\"Customer Code\" = c.\"Code\"\nAND (") +
           like("c.\"Name\"", ":name") + QStringLiteral("\nOR ") + like("c.\"Street 1\"", ":street") +
           QStringLiteral("\nOR ") + like("c.\"Code\"", ":code") + QStringLiteral(")\nUNION\n") +
           kPhoneColumns + identities +
           QStringLiteral("FROM \"CustomerPhones\" p CROSS JOIN \"Customer\" c\n"
                          "WHERE p.\"Customer Code\" = c.\"Code\"\nAND (") +
           like("p.\"Email\"", ":email") + QStringLiteral("\nOR ") + like("p.\"Contact\"", ":contact") +
           QStringLiteral(")\n) found\nORDER BY \"Number\", \"Phone Row\", \"Customer Row\"\n") + page;
}

bool Customers::any() {
    // LIMIT 1 stops at the first row; a valid result means at least one customer is on file.
    return db::scalar(m_connection, QStringLiteral("SELECT 1 FROM \"Customer\" LIMIT 1")).isValid();
}

std::optional<QString> Customers::nameOf(const QString& code) {
    const QVariant name =
        db::scalar(m_connection, QStringLiteral("SELECT \"Name\" FROM \"Customer\" WHERE \"Code\" = :code"),
                   {{QStringLiteral(":code"), code}});
    // An invalid result means no customer has the code.
    return name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
}

std::vector<CustomerPhoneRow> Customers::search(const CustomerSearch& search, int offset, int limit) {
    db::Query q(m_connection, searchStatement(search.kind, m_connection.dialect()));
    if (search.kind == CustomerSearchKind::NameOrAddress) {
        // The converted value between two '%' matches anywhere inside the four text columns; :code
        // gets the converted value alone, so it must match the whole code.
        const QString anywhere = QLatin1Char('%') + db::literalLikePattern(search.value) + QLatin1Char('%');
        for (const char* column : {":name", ":street", ":email", ":contact"})
            q.bind(QString::fromLatin1(column), anywhere);
        q.bind(QStringLiteral(":code"), db::literalLikePattern(search.value));
    } else if (search.kind != CustomerSearchKind::All) {
        q.bind(QStringLiteral(":value"), search.value);
    }
    // Every kind pages the same way: offset 50 with limit 25 returns rows 51 to 75 of the
    // ordering.
    q.bind(QStringLiteral(":limit"), limit).bind(QStringLiteral(":offset"), offset).exec();
    std::vector<CustomerPhoneRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    return rows;
}

// An unlocked read, outside any transaction opened here.
std::vector<CustomerPhone> Customers::phonesOf(const QString& customerCode) {
    return readPhones(customerCode, false);
}

bool Customers::addPhone(const QString& customerCode, const QString& number, const QDateTime& now) {
    // Fitted before the transaction; the same stored value feeds both the duplicate check and the
    // insert, so the check compares exactly what would be written.
    const QVariant stored = db::fitToColumn(kCustomerPhones, QStringLiteral("Number"), number);
    db::Transaction transaction(m_connection);
    // A second station adding the number waits here until the first has written it, then finds it.
    db::scalar(m_connection,
               QStringLiteral("SELECT \"Code\" FROM \"Customer\" WHERE \"Code\" = :code") +
                   m_connection.dialect().lockRowsSuffix(),
               {{QStringLiteral(":code"), customerCode}});
    // Returning here skips commit(): nothing is written and the caller gets false.
    if (db::scalar(m_connection,
                   QStringLiteral("SELECT 1 FROM \"CustomerPhones\"\n"
                                  "WHERE \"Customer Code\" = :code AND \"Number\" = :number"),
                   {{QStringLiteral(":code"), customerCode}, {QStringLiteral(":number"), stored}})
            .isValid())
        return false;
    // Description and Type are fixed text for every number added this way.
    db::insertRow(m_connection, kCustomerPhones,
                  {{QStringLiteral("Customer Code"), customerCode},
                   {QStringLiteral("Number"), stored},
                   {QStringLiteral("Description"), QStringLiteral("Added from an order")},
                   {QStringLiteral("Type"), QStringLiteral("Home")},
                   {QStringLiteral("Date Modified"), now}});
    transaction.commit();
    return true;
}

PhoneDeletion Customers::deletePhone(const QString& customerCode, const CustomerPhone& phone) {
    // The dialect's name for the engine's own row identity, used in the DELETE's WHERE.
    const QString id = m_connection.dialect().rowIdentity();
    db::Transaction transaction(m_connection);
    // The customer's rows stay as read until the delete: another station's delete waits for this one.
    const std::vector<CustomerPhone> phones = readPhones(customerCode, true);
    // Matching uses CustomerPhone::operator==, comparing row identity as text and the number, so a
    // row removed or renumbered since the caller read it counts as Gone.
    if (std::find(phones.begin(), phones.end(), phone) == phones.end())
        return PhoneDeletion::Gone;
    // The row was found above, so the list holds at least one entry; fewer than two means it is
    // the only number.
    if (phones.size() < 2)
        return PhoneDeletion::LastNumber;
    // The number is checked too: a row identity that the engine has since given to another row deletes
    // nothing else.
    db::execute(m_connection,
                QStringLiteral("DELETE FROM \"CustomerPhones\"\n"
                               "WHERE %1 = :row AND \"Customer Code\" = :code AND \"Number\" = :number")
                    .arg(id),
                {{QStringLiteral(":row"), phone.row},
                 {QStringLiteral(":code"), customerCode},
                 {QStringLiteral(":number"), phone.number}});
    transaction.commit();
    return PhoneDeletion::Deleted;
}

// Ordered by row identity; with lockRows the dialect's lock suffix is appended so the rows stay
// held until the caller's transaction ends.
std::vector<CustomerPhone> Customers::readPhones(const QString& customerCode, bool lockRows) {
    db::Query q(m_connection, QStringLiteral("SELECT %1, \"Number\" FROM \"CustomerPhones\"\n"
                                             "WHERE \"Customer Code\" = :code\n"
                                             "ORDER BY %1")
                                      .arg(m_connection.dialect().rowIdentity()) +
                                  (lockRows ? m_connection.dialect().lockRowsSuffix() : QString()));
    q.bind(QStringLiteral(":code"), customerCode).exec();
    std::vector<CustomerPhone> phones;
    while (q.next())
        phones.push_back({q.value(0), q.value(1).toString()});
    return phones;
}

} // namespace data
