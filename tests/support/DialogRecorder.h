#pragma once

#include "app/Dialogs.h"
#include "support/MessageRecorder.h"

namespace testsupport {

// Records and answers the standard message boxes a rule shows.
using DialogRecorder = MessageRecorder<app::DialogKind, app::DialogHandler, &app::setDialogHandler>;

} // namespace testsupport
