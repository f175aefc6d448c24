#pragma once

#include <QString>

namespace touch {

// The number a code pad builds: keys appended up to a length, a phone number laid out as it grows.
class CodePadValue {
public:
    CodePadValue(bool phoneMode, int maxLength) : FPhoneMode(phoneMode), FMaxLength(maxLength) {}

    QString Value() const { return FValue; }
    void SetValue(const QString& text) { FValue = text; }
    // What the display and the edit show: in phone mode the number laid out by the locale (FormatPhone).
    QString Shown() const;

    // Appends the key's text while the value is shorter than the limit; false (nothing changes) when it is
    // full. The test comes first, so "00" one place below the limit gives a value one longer than it.
    bool AddADigit(const QString& key);
    void Backspace();
    void Clear() { FValue.clear(); }

private:
    bool FPhoneMode;
    int FMaxLength;
    QString FValue;
};

// The most digits a code pad takes: a full phone number in phone mode, else 3.
int CodePadMaxLength(bool phoneMode);

// The text with every character removed that is not a letter or a digit.
QString AlphaNumOnly(const QString& text);

} // namespace touch
