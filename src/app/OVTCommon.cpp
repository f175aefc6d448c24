/*
 * Thin app-level wrappers over the core digit and phone helpers, sharing one default area code for
 * phone formatting.
 */
#include "app/OVTCommon.h"

#include "app/InternationalFormats.h"
#include "core/PhoneFormat.h"

namespace app {

QString gsDefaultAreaCode;

QString KeepOnlyDigits(const QString& Text, int Count) {
    return core::keepOnlyDigits(Text, Count);
}

QString FormatPhone(const QString& Phone) {
    return core::formatPhone(Phone, MyPhoneFormat, MyPhoneLenLong, gsDefaultAreaCode);
}

} // namespace app
