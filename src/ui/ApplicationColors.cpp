/*
 * Holds the seven application colours as globals and fills them from the program options. Each
 * global starts at its default, so code that reads them before LoadApplicationColors runs sees the
 * defaults. LoadApplicationColors reads each option through colorOption and collects one message
 * for each option that is not a number.
 */
#include "ui/ApplicationColors.h"

#include "data/ProgramOptions.h"
#include "services/DataModule.h"

namespace ui {

namespace {
constexpr core::StoredColor kGreen = 0x8000;
constexpr core::StoredColor kYellow = 0xFFFF;
constexpr core::StoredColor kOrange = 0xB0F0;
constexpr core::StoredColor kRed = 0xFF;
constexpr core::StoredColor kIncluded = 0x80A000;
} // namespace

core::StoredColor gnFirstWarningColor = kGreen;
core::StoredColor gnSecondWarningColor = kYellow;
core::StoredColor gnThirdWarningColor = kOrange;
core::StoredColor gnPastDueColor = kRed;
core::StoredColor gnRequiredColor = kYellow;
core::StoredColor gnSelectedItemColor = kRed;
core::StoredColor gnColorWhenDown = kIncluded;

namespace {

// A value that is not a number counts as unset, and is listed.
core::StoredColor colorOption(services::DataModule& dm, const char* option, core::StoredColor defaultColor,
                              QStringList& problems) {
    const QString name = QString::fromLatin1(option);
    try {
        const int value = data::options::getInteger(dm.GetDataConnection(), name);
        // An option stored as 0 gives the default, so 0 itself can never be chosen as a colour.
        return value == 0 ? defaultColor : value;
    } catch (const data::options::ConversionError&) {
        // The raw value is read again as a string only so that it can be shown in the message.
        problems << QStringLiteral(
                        "The option \"%1\" is \"%2\", not a colour number: the default colour is used.")
                        .arg(name, data::options::getString(dm.GetDataConnection(), name));
        return defaultColor;
    }
}

} // namespace

// Problems come back in the order of the options below, so a caller can show them as one list.
QStringList LoadApplicationColors(services::DataModule& dm) {
    QStringList problems;
    gnFirstWarningColor = colorOption(dm, "First Warning Color", kGreen, problems);
    gnSecondWarningColor = colorOption(dm, "Second Warning Color", kYellow, problems);
    gnThirdWarningColor = colorOption(dm, "Third Warning Color", kOrange, problems);
    gnPastDueColor = colorOption(dm, "Past Due Color", kRed, problems);
    gnRequiredColor = colorOption(dm, "Required Color", kYellow, problems);
    // The option "Not Included Color" fills gnSelectedItemColor.
    gnSelectedItemColor = colorOption(dm, "Not Included Color", kRed, problems);
    gnColorWhenDown = colorOption(dm, "Included Color", kIncluded, problems);
    return problems;
}

QStringList LoadApplicationColors() {
    return LoadApplicationColors(*services::DataModuleMain);
}

} // namespace ui
