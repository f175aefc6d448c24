#pragma once

#include "support/MessageRecorder.h"
#include "ui/BigMessage.h"

namespace testsupport {

// Records and answers the large message boxes a rule shows.
using BigMessageRecorder =
    MessageRecorder<ui::BigMessageType, ui::BigMessageHandler, &ui::SetBigMessageHandler>;

} // namespace testsupport
