#pragma once

#include "app/BigMessage.h"
#include "support/MessageRecorder.h"

namespace testsupport {

// Records and answers the large message boxes a rule shows.
using BigMessageRecorder =
    MessageRecorder<app::TBigMsgDlgType, app::BigMessageHandler, &app::SetBigMessageHandler>;

} // namespace testsupport
