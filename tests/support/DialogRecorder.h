#pragma once

#include "services/UserMessages.h"
#include "support/MessageRecorder.h"

namespace testsupport {

// Records and answers the standard message boxes a rule shows.
using DialogRecorder =
    MessageRecorder<services::DialogKind, services::DialogHandler, &services::setDialogHandler>;

} // namespace testsupport
