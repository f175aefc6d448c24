#pragma once

#include <QString>

namespace touch {

// Caps modes of the on-screen keyboard, remembered per workstation.
enum CapLockMode { clmAutomatic = 0, clmUpper = 1, clmLower = 2 };

// The capitals of the on-screen keyboard: automatic capitals by word or by sentence, a one-shot Shift that
// also turns the digit row into symbols, and the three caps modes.
class KeyboardCaps {
public:
    KeyboardCaps(bool sentenceCaps, int capLock);

    bool IsUpperCase() const { return FIsUpperCase; }
    bool ShiftActive() const { return FShiftActive; }
    int CapLock() const { return FCapLock; }

    // One typed character, before it goes into `text` at `caret`: returns it as it is to be inserted, ends a
    // Shift, and in the automatic mode sets the case of the next character.
    QChar KeyPress(QChar typed, const QString& text, int caret);
    // The automatic case for the caret's place: at opening, after Backspace, a caret move or a tap.
    void InitializeCaps(const QString& text, int caret);
    // Shift on or off; either way the case turns over.
    void Shift();
    // A character key pressed on a physical keyboard while its Shift is held: the on-screen Shift goes on for
    // that key (once, also when it was on already), and in the automatic mode the key gives a capital, as a
    // letter typed with Shift is meant; in the upper and lower modes Shift turns the case over.
    void ShiftHeld();
    // "Cap": ends a Shift, then takes the next mode (automatic, upper, lower, automatic...).
    void PressCap();
    // Upper and lower case modes set the case; the automatic mode leaves it.
    void SetCapLock(int mode);

private:
    bool FSentenceCaps;
    int FCapLock = clmAutomatic;
    bool FIsUpperCase = false;
    bool FShiftActive = false;
};

// A key of the digit row as Shift relabels it, and back: the same table both ways ("1" and "!", ..., "6" and
// the apostrophe, "9" and "-", "0" and "/"); any other caption stays as it is.
QString ConvertCaption(const QString& caption);

// The caption of the "Cap" key in a mode: "Cap", "CAP" or "cap".
QString CapCaption(int mode);

} // namespace touch
