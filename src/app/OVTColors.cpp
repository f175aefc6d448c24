/*
 * Holds the colours the station's screens use for warnings, past-due items, required fields and
 * selected or included items, with built-in defaults until LoadApplicationColors replaces them
 * from the application options.
 */
#include "app/OVTColors.h"

#include "app/dmOVTMain.h"

namespace app {

namespace {
constexpr core::TColor kGreen = 0x8000;
constexpr core::TColor kYellow = 0xFFFF;
constexpr core::TColor kOrange = 0xB0F0;
constexpr core::TColor kRed = 0xFF;
constexpr core::TColor kIncluded = 0x80A000;
} // namespace

core::TColor gnFirstWarningColor = kGreen;
core::TColor gnSecondWarningColor = kYellow;
core::TColor gnThirdWarningColor = kOrange;
core::TColor gnPastDueColor = kRed;
core::TColor gnRequiredColor = kYellow;
core::TColor gnSelectedItemColor = kRed;
core::TColor gnColorWhenDown = kIncluded;

namespace {

core::TColor colorOption(TDataModuleMain& dm, const char* option, core::TColor defaultColor) {
    const int value = dm.GetAppOptionInteger(QString::fromLatin1(option));
    // A stored 0 keeps the default, so a colour value of 0 can never be chosen through an option.
    return value == 0 ? defaultColor : value;
}

} // namespace

void LoadApplicationColors(TDataModuleMain& dm) {
    gnFirstWarningColor = colorOption(dm, "First Warning Color", kGreen);
    gnSecondWarningColor = colorOption(dm, "Second Warning Color", kYellow);
    gnThirdWarningColor = colorOption(dm, "Third Warning Color", kOrange);
    gnPastDueColor = colorOption(dm, "Past Due Color", kRed);
    gnRequiredColor = colorOption(dm, "Required Color", kYellow);
    // The selected-item colour is read from the "Not Included Color" option, and the colour when
    // down from "Included Color".
    gnSelectedItemColor = colorOption(dm, "Not Included Color", kRed);
    gnColorWhenDown = colorOption(dm, "Included Color", kIncluded);
}

void LoadApplicationColors() {
    // Uses the global data module, which must exist before this is called.
    LoadApplicationColors(*DataModuleMain);
}

} // namespace app
