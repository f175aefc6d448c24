#include "data/Customers.h"

#include "db/Query.h"

namespace data {

bool Customers::any() {
    return db::scalar(m_connection, QStringLiteral("SELECT 1 FROM \"Customer\" LIMIT 1")).isValid();
}

} // namespace data
