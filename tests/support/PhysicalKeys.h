#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Typing on a physical keyboard: the keys go to the focused field of the window that has the keys (to the
// window itself when nothing in it takes the focus), not to a widget the test picks.
namespace testsupport {

// Waits until the window has the keys (a closed box hands them back as the events run).
inline bool WaitUntilActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

inline QWidget* KeyboardTarget() {
    QWidget* field = QApplication::focusWidget();
    return field ? field : QApplication::activeWindow();
}

inline void TypeOnKeyboard(const QString& text) {
    QWidget* target = KeyboardTarget();
    ASSERT_NE(target, nullptr) << "no window has the keys";
    QTest::keyClicks(target, text);
}

inline void PressOnKeyboard(Qt::Key key) {
    QWidget* target = KeyboardTarget();
    ASSERT_NE(target, nullptr) << "no window has the keys";
    QTest::keyClick(target, key);
}

} // namespace testsupport
