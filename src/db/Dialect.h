#pragma once

#include <QString>

namespace db {

enum class Engine { SQLite, PostgreSQL };

struct ColumnDef;

// Everything that differs between the two engines' SQL lives here.
class Dialect {
public:
    explicit Dialect(Engine engine) : m_engine(engine) {}

    Engine engine() const { return m_engine; }

    // A date-time bound as text, typed so that the engine can do arithmetic with it.
    QString dateTimeParam(const QString& placeholder) const;

    // Whole minutes from one date-time expression to another, cut toward zero.
    QString minutesBetween(const QString& fromExpr, const QString& toExpr) const;

    // The key expression of a case-insensitive lookup or unique index.
    QString caseInsensitive(const QString& expr) const;

    QString columnType(const ColumnDef& column) const;

private:
    Engine m_engine;
};

} // namespace db
