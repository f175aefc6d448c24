#include "data/Customers.h"

#include "db/Connection.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"

namespace data {
namespace {

const QString kSelectPhones =
    QStringLiteral("SELECT p.\"Number\", c.\"Name\", c.\"Code\", c.\"Street 1\", p.\"Email\", p.\"Contact\"\n"
                   "FROM \"CustomerPhones\" p, \"Customer\" c\n"
                   "WHERE p.\"Customer Code\" = c.\"Code\"\n");

// The text as a LIKE pattern that finds it anywhere, its own % and _ taken literally.
QString ContainsPattern(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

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

} // namespace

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
    // The row's own identity breaks ties between equal numbers, so pages neither repeat nor skip a row.
    db::Query q(m_connection, kSelectPhones + SearchCondition(search.kind) +
                                  QStringLiteral("ORDER BY p.\"Number\", p.%1\nLIMIT :limit OFFSET :offset")
                                      .arg(m_connection.dialect().rowIdentity()));
    if (search.kind == CustomerSearchKind::NameOrAddress) {
        const QString pattern = ContainsPattern(search.value);
        for (const char* column : {":name", ":email", ":contact", ":street"})
            q.bind(QString::fromLatin1(column), pattern);
    }
    if (search.kind != CustomerSearchKind::All)
        q.bind(QStringLiteral(":value"), search.value);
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
