/*
 * Shows the station's error for a row another station changed. It does so through
 * ui::TableEditError, passing a ChangedByAnotherStation database error for the party.
 */
#include "waitlist/PartyChangedMessage.h"

#include "db/DbError.h"
#include "ui/ActionGuard.h"

namespace waitlist {

void TellPartyChangedElsewhere() {
    ui::TableEditError(
        1, QStringLiteral("party"),
        db::DbError(db::DbErrorKind::ChangedByAnotherStation,
                    QStringLiteral("The wait-list party was changed at another station since it was read.")));
}

} // namespace waitlist
