/*
 * Looks up the street directory and the postal-code table with parameterised SQL and returns
 * std::nullopt when no row matches. streetFor builds its WHERE clause in steps, adds the
 * postal-code condition only when a code is given, and takes at most one row; postalPlace reads
 * the first row for an exact code.
 */
#include "data/AddressDirectory.h"

#include "db/Query.h"

namespace data {

std::optional<QString> AddressDirectory::streetFor(const QString& streetStart, const QString& postalCode,
                                                   int houseNumber) {
    QString sql = QStringLiteral("SELECT \"Street\" FROM \"Streets\"\n"
                                 "WHERE UPPER(\"Street\") LIKE :street ESCAPE '\\'\n");
    // The prefix becomes a LIKE pattern with a trailing %, so "MAIN" matches "MAIN ST" and "MAINE
    // RD". Both range bounds take the same house number, so a range of 100 to 198 holds 150 but
    // not 200.
    db::Params params{{QStringLiteral(":street"), db::literalLikePattern(streetStart) + QLatin1Char('%')},
                      {QStringLiteral(":fromNumber"), houseNumber},
                      {QStringLiteral(":toNumber"), houseNumber}};
    if (!postalCode.isEmpty()) {
        sql += QStringLiteral("AND \"Postal Code\" = :postalCode\n");
        params.append({QStringLiteral(":postalCode"), postalCode});
    }
    sql += QStringLiteral("AND \"Start House Number\" <= :fromNumber\n"
                          "AND \"End House Number\" >= :toNumber\n"
                          "ORDER BY \"Street\"\nLIMIT 1");
    const QVariant street = db::scalar(m_connection, sql, params);
    // An invalid result means no row matched.
    if (!street.isValid())
        return std::nullopt;
    return street.toString();
}

std::optional<PostalPlace> AddressDirectory::postalPlace(const QString& code) {
    db::Query q(m_connection, QStringLiteral("SELECT \"City\", \"State\", \"Country\" FROM \"PostalCode\"\n"
                                             "WHERE \"Code\" = :code\nLIMIT 1"));
    q.bind(QStringLiteral(":code"), code).exec();
    if (!q.next())
        return std::nullopt;
    return PostalPlace{q.value(QStringLiteral("City")).toString(),
                       q.value(QStringLiteral("State")).toString(),
                       q.value(QStringLiteral("Country")).toString()};
}

} // namespace data
