#include "BenchDatabase.h"

#include "dataserver/Provisioning.h"
#include "db/Query.h"
#include "db/SchemaDdl.h"

#include <map>

namespace bench {

std::unique_ptr<BenchDatabase> BenchDatabase::create(db::Engine engine, const QString& name) {
    std::unique_ptr<BenchDatabase> b(new BenchDatabase);
    db::ConnectionSettings settings;
    if (engine == db::Engine::SQLite) {
        settings = db::ConnectionSettings::sqlite(b->m_dir.filePath(name + QStringLiteral(".sqlite")));
        settings.createIfMissing = true;
    } else {
        bool ok = false;
        const int port = qEnvironmentVariableIntValue("OVT_TEST_PG_PORT", &ok);
        if (!ok)
            return nullptr;
        b->m_admin = db::ConnectionSettings::postgres(
            QStringLiteral("127.0.0.1"), port, QStringLiteral("postgres"),
            qEnvironmentVariable("OVT_TEST_PG_USER", QStringLiteral("postgres")),
            qEnvironmentVariable("OVT_TEST_PG_PASSWORD"));
        b->m_pgName = QStringLiteral("ovt_bench_") + name;
        db::Connection server(*b->m_admin);
        db::execute(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::quoted(b->m_pgName)));
        db::execute(server, QStringLiteral("CREATE DATABASE %1").arg(db::quoted(b->m_pgName)));
        settings = *b->m_admin;
        settings.database = b->m_pgName;
    }
    b->m_connection = std::make_unique<db::Connection>(settings);
    dataserver::createSchema(*b->m_connection, db::SchemaKind::Application, QStringLiteral("bench"));
    return b;
}

BenchDatabase::~BenchDatabase() {
    m_connection.reset();
    if (m_admin) {
        db::Connection server(*m_admin);
        db::execute(server,
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db::quoted(m_pgName)));
    }
}

namespace {
std::map<std::pair<db::Engine, QString>, std::unique_ptr<BenchDatabase>> sharedDatabases;
}

BenchDatabase* sharedDatabase(db::Engine engine, const QString& name,
                              const std::function<void(db::Connection&)>& fill) {
    auto& b = sharedDatabases[{engine, name}];
    if (!b) {
        b = BenchDatabase::create(engine, name);
        if (b)
            fill(b->conn());
    }
    return b.get();
}

void releaseSharedDatabases() {
    sharedDatabases.clear();
}

} // namespace bench
