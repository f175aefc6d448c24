#include "waitlist/PartyChangedMessage.h"

#include "db/DbError.h"
#include "ui/ActionGuard.h"

namespace waitlist {

void TellPartyChangedElsewhere() {
    ui::TableEditError(
        1, QStringLiteral("party"),
        db::DbError(db::DbErrorKind::ChangedByAnotherStation,
                    QStringLiteral("The wait-list party no longer has the status it was read with.")));
}

} // namespace waitlist
