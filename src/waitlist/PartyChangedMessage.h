#pragma once

namespace waitlist {

// Tells the user, in the station's words for a row another station changed, that the wait-list party was
// changed or removed elsewhere, so nothing was written.
void TellPartyChangedElsewhere();

} // namespace waitlist
