/*
 * Implements the pad's value: keys are appended to a text up to its limit and removed from its
 * end, and in phone mode the text is shown through the locale's phone layout.
 */
#include "touch/CodePadValue.h"

#include "services/LocaleFormats.h"
#include "services/PhoneFields.h"

namespace touch {

QString CodePadValue::Shown() const {
    return FPhoneMode ? services::FormatPhone(FValue) : FValue;
}

bool CodePadValue::AddADigit(const QString& key) {
    if (FValue.size() >= FMaxLength)
        return false;
    FValue += key;
    return true;
}

void CodePadValue::Backspace() {
    FValue.chop(1);
}

int CodePadMaxLength(bool phoneMode) {
    return phoneMode ? services::MyPhoneLenLong : 3;
}

// For example "(555) 123-45" gives "55512345".
QString AlphaNumOnly(const QString& text) {
    QString result;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            result += c;
    return result;
}

} // namespace touch
