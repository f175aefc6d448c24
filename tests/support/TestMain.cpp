#include "ui/ModalKeysReturn.h"

#include <QApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    // Test programs also run at build time and by hand: never try to open a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Network traffic of tests stays on this machine (the discovery search checks this).
    qputenv("OVT_TEST_LOOPBACK_ONLY", "1");
    // Settings and data folders of tests stay apart from the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The keys come back after a modal window as they do in the program.
    ui::GiveKeysBackAfterModalWindows();
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
