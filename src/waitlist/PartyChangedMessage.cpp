#include "waitlist/PartyChangedMessage.h"

#include "app/Audit.h"
#include "db/DbError.h"

namespace waitlist {

void TellPartyChangedElsewhere() {
    app::TableEditError(
        1, QStringLiteral("party"),
        db::DbError(db::DbErrorKind::ChangedByAnotherStation,
                    QStringLiteral("The wait-list party no longer has the status it was read with.")));
}

} // namespace waitlist
