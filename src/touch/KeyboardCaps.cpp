/*
 * Tracks the letter case of the on-screen keyboard. KeyPress recases each typed character to the
 * current case and then, in the automatic mode, sets the case of the next one from the text around
 * the caret. Shift is a one-shot toggle that the next KeyPress ends. PressCap cycles the three
 * caps modes, and ConvertCaption swaps digit-row captions with their shifted symbols using one
 * pair table.
 */
#include "touch/KeyboardCaps.h"

#include <array>
#include <utility>

namespace touch {
namespace {

// Each pair is a digit and the symbol Shift gives it. ConvertCaption searches both columns, so no
// character may appear twice in the table.
constexpr std::array<std::pair<char16_t, char16_t>, 10> kDigitRow = {{{u'1', u'!'},
                                                                      {u'2', u'@'},
                                                                      {u'3', u'#'},
                                                                      {u'4', u'$'},
                                                                      {u'5', u'%'},
                                                                      {u'6', u'\''},
                                                                      {u'7', u'&'},
                                                                      {u'8', u'*'},
                                                                      {u'9', u'-'},
                                                                      {u'0', u'/'}}};

QChar At(const QString& text, int i) {
    return i >= 0 && i < text.size() ? text.at(i) : QChar();
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

KeyboardCaps::KeyboardCaps(bool sentenceCaps, int capLock) : FSentenceCaps(sentenceCaps) {
    SetCapLock(capLock);
}

QChar KeyboardCaps::KeyPress(QChar typed, const QString& text, int caret) {
    QChar c = typed;
    // Only ASCII letters are recased; every other character passes as typed.
    if (c >= u'A' && c <= u'Z' && !FIsUpperCase)
        c = c.toLower();
    else if (c >= u'a' && c <= u'z' && FIsUpperCase)
        c = c.toUpper();

    if (FShiftActive) {
        // Only digits convert under Shift; a symbol typed while Shift is on stays as it is.
        if (IsAsciiDigit(c))
            c = ConvertCaption(QString(c)).at(0);
        Shift();
    }

    // The flag set here replaces the flip that Shift() just made. For example, in sentence mode
    // with text "Hi." and caret 3, typing "x" finds "." at position 2, so the next character
    // becomes a capital.
    if (FCapLock == clmAutomatic) {
        if (!FSentenceCaps)
            FIsUpperCase = c == u' ';
        else if (c == u'.')
            FIsUpperCase = true;
        else if (caret == 0 || caret == 1)
            FIsUpperCase = false;
        else
            FIsUpperCase = At(text, caret - 1) == u'.' || At(text, caret) == u'.';
    }
    return c;
}

void KeyboardCaps::InitializeCaps(const QString& text, int caret) {
    if (FCapLock != clmAutomatic)
        return;
    // At returns a null QChar outside the text, so short texts compare false. For example, "Done.
    // " with caret 6 has "." at 4 and a space at 5, giving a capital.
    if (caret == 0)
        FIsUpperCase = true;
    else if (!FSentenceCaps)
        FIsUpperCase = At(text, caret - 1) == u' ';
    else if (caret == 1)
        FIsUpperCase = true;
    else
        FIsUpperCase = At(text, caret - 2) == u'.' && At(text, caret - 1) == u' ';
}

void KeyboardCaps::Shift() {
    // Both flags flip together, so two Shifts restore the case.
    FShiftActive = !FShiftActive;
    FIsUpperCase = !FIsUpperCase;
}

void KeyboardCaps::ShiftHeld() {
    if (!FShiftActive)
        Shift();
    if (FCapLock == clmAutomatic)
        FIsUpperCase = true;
}

void KeyboardCaps::PressCap() {
    if (FShiftActive)
        Shift();
    // Modes cycle 0, 1, 2, 0. The upper and lower modes then force the case, while the automatic
    // mode keeps whatever case was current.
    SetCapLock((FCapLock + 1) % 3);
}

void KeyboardCaps::SetCapLock(int mode) {
    FCapLock = mode;
    if (mode == clmUpper)
        FIsUpperCase = true;
    else if (mode == clmLower)
        FIsUpperCase = false;
}

QString ConvertCaption(const QString& caption) {
    // Only single-character captions are looked up; longer captions come back unchanged.
    if (caption.size() == 1)
        for (const auto& [digit, symbol] : kDigitRow) {
            if (caption.at(0) == QChar(digit))
                return QString(QChar(symbol));
            if (caption.at(0) == QChar(symbol))
                return QString(QChar(digit));
        }
    return caption;
}

QString CapCaption(int mode) {
    switch (mode) {
    case clmUpper:
        return QStringLiteral("CAP");
    case clmLower:
        return QStringLiteral("cap");
    default:
        return QStringLiteral("Cap");
    }
}

} // namespace touch
