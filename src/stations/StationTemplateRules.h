#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QString>
#include <vector>

namespace stations {

enum class TemplateSaving { Saved, NameTaken };

// Saving, replacing and deleting station templates. Each runs in one transaction that keeps other stations'
// template writes waiting until it ends, so that two of them never mix their rows or take one name twice.
class StationTemplateRules {
public:
    StationTemplateRules(db::Connection& connection, core::ServerClock& clock, const QString& userCode)
        : m_connection(connection), m_clock(clock), m_userCode(userCode) {}

    std::vector<QString> Names();
    // Whether a template has the name, whatever the case of its letters.
    bool NameTaken(const QString& name);
    // The template of the name holds the layout of now: one row for every object of the floor plan, stamped
    // with the server's time and the signed-in user; its rows of before are gone.
    void SaveOver(const QString& name);
    // The same under a new name; refused when a template has the name in any case.
    TemplateSaving SaveAsNew(const QString& name);
    // False when no template had the name any more.
    bool Delete(const QString& name);

private:
    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QString m_userCode;
};

} // namespace stations
