#include "data/Customers.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"

namespace data {
namespace {

const QString kPhoneColumns =
    QStringLiteral("SELECT p.\"Number\", c.\"Name\", c.\"Code\", c.\"Street 1\", p.\"Email\", p.\"Contact\"");

} // namespace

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
    const auto like = [&dialect](const char* column, const char* pattern) {
        return dialect.upperLike(QString::fromLatin1(column), QString::fromLatin1(pattern));
    };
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
    return db::scalar(m_connection, QStringLiteral("SELECT 1 FROM \"Customer\" LIMIT 1")).isValid();
}

std::optional<QString> Customers::nameOf(const QString& code) {
    const QVariant name =
        db::scalar(m_connection, QStringLiteral("SELECT \"Name\" FROM \"Customer\" WHERE \"Code\" = :code"),
                   {{QStringLiteral(":code"), code}});
    return name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
}

std::vector<CustomerPhoneRow> Customers::search(const CustomerSearch& search, int offset, int limit) {
    db::Query q(m_connection, searchStatement(search.kind, m_connection.dialect()));
    if (search.kind == CustomerSearchKind::NameOrAddress) {
        const QString anywhere = QLatin1Char('%') + db::literalLikePattern(search.value) + QLatin1Char('%');
        for (const char* column : {":name", ":street", ":email", ":contact"})
            q.bind(QString::fromLatin1(column), anywhere);
        q.bind(QStringLiteral(":code"), db::literalLikePattern(search.value));
    } else if (search.kind != CustomerSearchKind::All) {
        q.bind(QStringLiteral(":value"), search.value);
    }
    q.bind(QStringLiteral(":limit"), limit).bind(QStringLiteral(":offset"), offset).exec();
    std::vector<CustomerPhoneRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    return rows;
}

QStringList Customers::numbersOf(const QString& customerCode) {
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\" FROM \"CustomerPhones\"\n"
                                             "WHERE \"Customer Code\" = :code\n"
                                             "ORDER BY %1")
                                  .arg(m_connection.dialect().rowIdentity()));
    q.bind(QStringLiteral(":code"), customerCode).exec();
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    return numbers;
}

void Customers::addPhone(const QString& customerCode, const QString& number, const QDateTime& now) {
    db::insertRow(m_connection, QStringLiteral("CustomerPhones"),
                  {{QStringLiteral("Customer Code"), customerCode},
                   {QStringLiteral("Number"), number},
                   {QStringLiteral("Description"), QStringLiteral("Added from an order")},
                   {QStringLiteral("Type"), QStringLiteral("Home")},
                   {QStringLiteral("Date Modified"), now}});
}

PhoneDeletion Customers::deletePhone(const QString& customerCode, const QString& number) {
    db::Transaction transaction(m_connection);
    // The customer's rows stay as read until the delete: another station's delete waits for this one.
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\" FROM \"CustomerPhones\"\n"
                                             "WHERE \"Customer Code\" = :code") +
                                  m_connection.dialect().lockRowsSuffix());
    q.bind(QStringLiteral(":code"), customerCode).exec();
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    if (!numbers.contains(number))
        return PhoneDeletion::Gone;
    if (numbers.size() < 2)
        return PhoneDeletion::LastNumber;
    // A number added twice is two equal rows: one of them goes.
    const QString id = m_connection.dialect().rowIdentity();
    db::execute(m_connection,
                QStringLiteral("DELETE FROM \"CustomerPhones\" WHERE %1 IN (\n"
                               "  SELECT %1 FROM \"CustomerPhones\"\n"
                               "  WHERE \"Customer Code\" = :code AND \"Number\" = :number LIMIT 1)")
                    .arg(id),
                {{QStringLiteral(":code"), customerCode}, {QStringLiteral(":number"), number}});
    transaction.commit();
    return PhoneDeletion::Deleted;
}

} // namespace data
