#include "data/Customers.h"

#include "db/Query.h"

namespace data {

bool Customers::any() {
    return db::scalar(m_connection, QStringLiteral("SELECT 1 FROM \"Customer\" LIMIT 1")).isValid();
}

std::optional<QString> Customers::nameOf(const QString& code) {
    const QVariant name =
        db::scalar(m_connection, QStringLiteral("SELECT \"Name\" FROM \"Customer\" WHERE \"Code\" = :code"),
                   {{QStringLiteral(":code"), code}});
    return name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
}

} // namespace data
