/*
 * Runs each template change in its own transaction after taking the templates' write lock, and
 * stamps saved rows with the server clock's time and the user code.
 */
#include "stations/StationTemplateRules.h"

#include "data/StationTemplates.h"
#include "db/Transaction.h"

namespace stations {

std::vector<QString> StationTemplateRules::Names() {
    return data::StationTemplates(m_connection).names();
}

bool StationTemplateRules::NameTaken(const QString& name) {
    return data::StationTemplates(m_connection).nameTaken(name);
}

void StationTemplateRules::SaveOver(const QString& name) {
    db::Transaction transaction(m_connection);
    data::StationTemplates templates(m_connection);
    templates.lockForWriting();
    // Remove and save share one transaction taken after the lock, so no other template write can
    // run between them.
    templates.remove(name);
    templates.saveLayout(name, m_userCode, m_clock.serverNow());
    transaction.commit();
}

TemplateSaving StationTemplateRules::SaveAsNew(const QString& name) {
    db::Transaction transaction(m_connection);
    data::StationTemplates templates(m_connection);
    templates.lockForWriting();
    // Checked again under the lock, because the name dialog's check ran before it; this path
    // returns before the commit.
    if (templates.nameTaken(name))
        return TemplateSaving::NameTaken;
    templates.saveLayout(name, m_userCode, m_clock.serverNow());
    transaction.commit();
    return TemplateSaving::Saved;
}

bool StationTemplateRules::Delete(const QString& name) {
    db::Transaction transaction(m_connection);
    data::StationTemplates templates(m_connection);
    templates.lockForWriting();
    const bool deleted = templates.remove(name) > 0;
    // Committed even when nothing was removed.
    transaction.commit();
    return deleted;
}

} // namespace stations
