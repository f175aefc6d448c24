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

    // The key expression of a case-insensitive lookup or unique index: LOWER(), which folds every alphabet on
    // both engines (see SqliteSession.h).
    QString caseInsensitive(const QString& expr) const;

    // The condition UPPER(expr) LIKE pattern ESCAPE '\', for a pattern in upper case. SQLite's own LIKE,
    // which folds only A to Z, decides it for texts of plain ASCII, so that only the others pay for the
    // Unicode UPPER.
    QString upperLike(const QString& expr, const QString& pattern) const;

    // Appended to a SELECT inside a transaction so that the rows read stay as read until it ends: PostgreSQL
    // locks them; SQLite needs nothing, its transactions hold the whole database from the start.
    QString lockRowsSuffix() const;

    // Run inside a transaction so that other writers of the table wait until it ends while readers go on:
    // PostgreSQL locks the table; empty for SQLite, whose transactions hold the whole database.
    QString lockTableForWriting(const QString& table) const;

    // The hidden column that names one stored row, for tables whose rows may repeat every visible value.
    QString rowIdentity() const;

    QString columnType(const ColumnDef& column) const;

private:
    Engine m_engine;
};

// The text as a LIKE pattern that matches the text itself under ESCAPE '\': its own "%", "_" and "\" are
// taken literally.
QString literalLikePattern(const QString& text);

} // namespace db
