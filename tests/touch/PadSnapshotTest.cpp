/*
 * Renders the code pad, the touch keyboard and the minutes picker with sample contents under a US
 * English locale and saves each as a PNG in the snapshot folder, checking only that each save
 * succeeds.
 */
#include "services/LocaleFormats.h"
#include "touch/CodePad.h"
#include "touch/GlossyButton.h"
#include "touch/PromiseTimeEntry.h"
#include "touch/TouchKeyboard.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace touch;

namespace {

// Creates the snapshot folder if it is missing and returns the PNG path for name inside it;
// OVT_SNAPSHOT_DIR is a string literal joined to the file suffix at compile time.
QString SnapshotPath(const QString& name) {
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    return QStringLiteral(OVT_SNAPSHOT_DIR "/%1.png").arg(name);
}

TEST(PadSnapshots, CodePadKeyboardAndMinutesPicker) {
    // Set before any pad is built, so the rendered text does not depend on the machine's locale.
    services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    CodePad pad(nullptr, nullptr, true);
    pad.setWindowTitle(
        QStringLiteral("Enter Phone Number")); // shown inside: no title bar without a window manager
    pad.SetValue(QStringLiteral("5551234567"));
    EXPECT_TRUE(pad.grab().save(SnapshotPath(QStringLiteral("code_pad"))));

    TouchKeyboard keyboard(nullptr, nullptr, true, false);
    keyboard.setWindowTitle(QStringLiteral("Enter Notes"));
    keyboard.edDisplay->setText(QStringLiteral("Booth by the window. High chair"));
    QTest::mouseClick(keyboard.btnShift, Qt::LeftButton); // Shift on: yellow, symbols on the digit row
    EXPECT_TRUE(keyboard.grab().save(SnapshotPath(QStringLiteral("touch_keyboard"))));

    PromiseTimeEntry picker;
    picker.setWindowTitle(QStringLiteral("Change Estimated Wait Time"));
    // 25 is already a multiple of five, so the picker shows it unchanged.
    picker.SetMinutes(25);
    EXPECT_TRUE(picker.grab().save(SnapshotPath(QStringLiteral("minutes_picker"))));
}

} // namespace
