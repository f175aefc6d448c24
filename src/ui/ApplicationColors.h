#pragma once

#include "core/Colors.h"

#include <QStringList>

// The application colours, loaded from the program options once at start-up.
namespace services {
class DataModule;
}

namespace ui {

extern core::StoredColor gnFirstWarningColor;  // "First Warning Color", green by default
extern core::StoredColor gnSecondWarningColor; // "Second Warning Color", yellow
extern core::StoredColor gnThirdWarningColor;  // "Third Warning Color", orange
extern core::StoredColor gnPastDueColor;       // "Past Due Color", red
extern core::StoredColor gnRequiredColor;      // "Required Color", yellow
extern core::StoredColor gnSelectedItemColor;  // "Not Included Color", red
extern core::StoredColor gnColorWhenDown;      // "Included Color", green-blue

// Reads the seven options; a missing option or 0 gives the default, and so does one that is not a number,
// which is returned among the problems, naming the option and its value.
QStringList LoadApplicationColors(services::DataModule& dataModule);
QStringList LoadApplicationColors(); // through services::DataModuleMain

} // namespace ui
