/*
 * Tests the minutes picker. SnapMinutes keeps a value within 10 to 180 and rounds it down to a
 * multiple of five. Execute opens the picker on the snapped starting value, returns the chosen
 * minutes and writes them to the named program option, whether the dialog is accepted or rejected.
 * Each dialog is driven by a ModalScript step queued before Execute, and the fixture runs once per
 * database engine.
 */
#include "touch/PromiseTimeEntry.h"
#include "data/ProgramOptions.h"
#include "support/DbFixture.h"
#include "support/ModalScript.h"
#include "support/StationData.h"
#include "ui/RoundedButton.h"

#include <QLabel>
#include <QSlider>
#include <gtest/gtest.h>

using namespace touch;

// Traced: 23 rounds down to 20; 0 and -5 rise to the minimum of 10; 500 and 2^40 are capped at
// 180; 179 rounds down to 175.
TEST(SnapMinutes, KeepsTheRangeAndSnapsDownToFives) {
    const std::pair<qint64, int> cases[] = {{23, 20},   {25, 25},   {0, 10},    {-5, 10},
                                            {500, 180}, {179, 175}, {180, 180}, {qint64(1) << 40, 180}};
    for (const auto& [given, shown] : cases)
        EXPECT_EQ(SnapMinutes(given), shown) << given;
}

class PromiseTimeEntryTest : public testsupport::DbTest {};

TEST_P(PromiseTimeEntryTest, ReturnsAndStoresTheMinutesWhateverClosesIt) {
    testsupport::StationData station(openAnother());
    const QString option = QStringLiteral("Estimated Wait Time");

    testsupport::ModalScript script;
    // Queued steps run in order, one on each picker that opens. stepsLeft at the end shows that
    // both were used.
    script.then<PromiseTimeEntry>([](PromiseTimeEntry* picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Change Estimated Wait Time"));
        EXPECT_EQ(picker->labMinutes->text(), QStringLiteral("20 Minutes"));
        EXPECT_FALSE(picker->btnFutureOrder->isVisibleTo(picker));
        picker->reject(); // closed without touching the slider
    });
    bool futureOrder = true;
    // 23 opens as 20. Rejecting still returns and stores 20, and futureOrder comes back false
    // although it went in true.
    EXPECT_EQ(PromiseTimeEntry::Execute(nullptr, QStringLiteral("Change Estimated Wait Time"), option, 23,
                                        futureOrder),
              20);
    EXPECT_FALSE(futureOrder);
    EXPECT_EQ(data::options::getString(conn(), option), QStringLiteral("20"));

    script.then<PromiseTimeEntry>([](PromiseTimeEntry* picker) {
        // The slider accepts 47, but Minutes and the label snap it down to 45.
        picker->sliderMinutes->setValue(47);
        EXPECT_EQ(picker->Minutes(), 45);
        EXPECT_EQ(picker->labMinutes->text(), QStringLiteral("45 Minutes"));
        picker->btnOK->click();
    });
    // The start of 500 would show as 180, but the step moves the slider, so the returned and
    // stored value is the slider's 45.
    EXPECT_EQ(PromiseTimeEntry::Execute(nullptr, QStringLiteral("Change Estimated Length of Stay"),
                                        QStringLiteral("Estimated Duration"), 500, futureOrder),
              45);
    EXPECT_EQ(data::options::getString(conn(), QStringLiteral("Estimated Duration")), QStringLiteral("45"));
    EXPECT_EQ(script.stepsLeft(), 0);
}

OVT_INSTANTIATE_ENGINES(PromiseTimeEntryTest);
