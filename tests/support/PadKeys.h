#pragma once

#include "touch/CodePad.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"

#include <QTest>

// Typing on the station's own pads as a host's finger does, one key at a time.
namespace testsupport {

// The keyboard's keys for the text: each letter on the key of its capital, a blank on the space bar.
inline void TapKeys(touch::TouchKeyboard* keyboard, const QString& text) {
    for (const QChar c : text) {
        if (c == u' ') {
            QTest::mouseClick(keyboard->btnSpace, Qt::LeftButton);
            continue;
        }
        for (touch::TouchKey* key : keyboard->btnCharacters)
            if (key->Caption() == QString(c).toUpper())
                QTest::mouseClick(key, Qt::LeftButton);
    }
}

// The code pad's digit keys.
inline void TapDigits(touch::CodePad* pad, const QString& digits) {
    for (const QChar d : digits)
        for (touch::TouchKey* key : pad->btnDigits)
            if (key->Caption() == QString(d))
                QTest::mouseClick(key, Qt::LeftButton);
}

} // namespace testsupport
