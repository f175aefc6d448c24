#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QString>
#include <exception>

// The audit trail: one "Audit" row per traced action (sign-ins, refused sign-ins, leaving the program,
// manager overrides, table and station changes).
namespace services {

enum AuditType { autChange = 0, autDelete = 1, autAccess = 2, autOverride = 3, autVoid = 4, autDiscard = 5 };

// The text stored in "Type"; "Unknown" for a value outside the members.
QString AuditTypeText(AuditType aType);

// Appends one row stamped with the server's time. Never lets a failure reach the caller: a row the database
// refuses is reported once in a plain message and dropped, anything else (no connection, no server time) is
// dropped silently. "Deleted Amount" is kept only for deletes, voids and discards of a non-zero amount.
void WriteAuditRecord(db::Connection& connection, core::ServerClock& clock, AuditType aType,
                      const QString& sTableName, const QString& sItemID, const QString& sComment,
                      const QString& sUser, const QString& sOverride, double dAmount);

// The message shown when an audit row cannot be written.
QString AuditPostErrorText(const std::exception& e);

} // namespace services
