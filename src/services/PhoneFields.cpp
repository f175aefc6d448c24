/*
 * Binds the core phone helpers to the station's shared state: the locale's phone format, its
 * longest number length and the default area code.
 */
#include "services/PhoneFields.h"

#include "core/PhoneFormat.h"
#include "services/LocaleFormats.h"

namespace services {

QString gsDefaultAreaCode;

QString KeepOnlyDigits(const QString& Text, int Count) {
    return core::keepOnlyDigits(Text, Count);
}

QString FormatPhone(const QString& Phone) {
    return core::formatPhone(Phone, MyPhoneFormat, MyPhoneLenLong, gsDefaultAreaCode);
}

} // namespace services
