// Fuzz target: a restaurant file loaded by the data server into an empty database (SQLite in memory), every
// load rolled back. A file that cannot be loaded must be refused with LoadError or DbError, nothing else.
#include "dataserver/RestaurantLoader.h"
#include "db/DbError.h"
#include "db/SchemaVersion.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

db::Connection& database() {
    static int argc = 1;
    static char name[] = "fuzz_restaurant_json";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv); // Qt finds its SQL drivers through it
    static const std::unique_ptr<db::Connection> connection = [] {
        db::ConnectionSettings settings = db::ConnectionSettings::sqlite(QStringLiteral(":memory:"));
        settings.createIfMissing = true;
        auto c = std::make_unique<db::Connection>(settings);
        db::createOrUpgradeSchema(*c, db::SchemaKind::Application);
        return c;
    }();
    return *connection;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    db::Connection& connection = database();
    const QDateTime now(QDate(2026, 5, 1), QTime(19, 5));
    db::Transaction undone(connection); // never committed
    try {
        dataserver::loadRestaurant(
            connection, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), now);
    } catch (const dataserver::LoadError&) {
    } catch (const db::DbError&) {
    }
    return 0;
}
