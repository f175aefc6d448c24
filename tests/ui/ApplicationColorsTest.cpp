/*
 * Checks that ui::LoadApplicationColors reads the colour options through a DataModule into the
 * ui::gn* colour globals. A missing option, a stored 0 or a non-numeric option keeps the default.
 * A non-numeric option also adds a warning text to the returned list. The test runs once per
 * database engine.
 */
#include "ui/ApplicationColors.h"
#include "data/ProgramOptions.h"
#include "services/DataModule.h"
#include "support/DbFixture.h"

using testsupport::DbTest;

class ApplicationColorsTest : public DbTest {};

TEST_P(ApplicationColorsTest, OptionsReplaceTheDefaultsUnlessMissingOrZero) {
    services::DataModule dm{services::StationCommandLine{}};
    // The module gets a second connection, so it reads the option rows that this test writes
    // through conn().
    dm.UseConnection(openAnother());
    data::options::setInteger(conn(), QStringLiteral("Past Due Color"), 0);
    data::options::setInteger(conn(), QStringLiteral("included color"), 0xFF8000);
    data::options::setInteger(conn(), QStringLiteral("Required Color"), 0x00C0FF);
    data::options::setString(conn(), QStringLiteral("Third Warning Color"), QStringLiteral("orange"));
    // These globals are preset to 1, so each check proves that loading overwrote them, also where
    // the default wins.
    ui::gnPastDueColor = ui::gnRequiredColor = ui::gnColorWhenDown = ui::gnFirstWarningColor = 1;

    EXPECT_EQ(ui::LoadApplicationColors(dm),
              QStringList{QStringLiteral("The option \"Third Warning Color\" is \"orange\", not a colour "
                                         "number: the default colour is used.")});

    EXPECT_EQ(ui::gnPastDueColor, 0xFF);        // stored as 0: red
    EXPECT_EQ(ui::gnFirstWarningColor, 0x8000); // missing: green
    EXPECT_EQ(ui::gnSecondWarningColor, 0xFFFF);
    EXPECT_EQ(ui::gnThirdWarningColor, 0xB0F0); // not a number: orange
    EXPECT_EQ(ui::gnSelectedItemColor, 0xFF);
    EXPECT_EQ(ui::gnRequiredColor, 0x00C0FF);
    // The "included color" option is the one that sets gnColorWhenDown.
    EXPECT_EQ(ui::gnColorWhenDown, 0xFF8000);
}

OVT_INSTANTIATE_ENGINES(ApplicationColorsTest);
