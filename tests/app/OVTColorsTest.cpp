/*
 * Tests LoadApplicationColors. Stored options replace the colour globals, while a stored 0, a
 * missing option or a non-number leaves the default. Only the non-number produces a warning text.
 */
#include "app/OVTColors.h"
#include "app/dmOVTMain.h"
#include "data/ProgramOptions.h"
#include "support/DbFixture.h"

using testsupport::DbTest;

class OVTColorsTest : public DbTest {};

TEST_P(OVTColorsTest, OptionsReplaceTheDefaultsUnlessMissingOrZero) {
    app::TDataModuleMain dm{app::StationCommandLine{}};
    // The data module reads through a second connection, so it sees what the test wrote through
    // conn().
    dm.UseConnection(openAnother());
    data::options::setInteger(conn(), QStringLiteral("Past Due Color"), 0);
    data::options::setInteger(conn(), QStringLiteral("included color"), 0xFF8000);
    data::options::setInteger(conn(), QStringLiteral("Required Color"), 0x00C0FF);
    data::options::setString(conn(), QStringLiteral("Third Warning Color"), QStringLiteral("orange"));
    // The globals are preset to 1 so the checks below prove they were overwritten, not left over
    // from before.
    app::gnPastDueColor = app::gnRequiredColor = app::gnColorWhenDown = app::gnFirstWarningColor = 1;

    EXPECT_EQ(app::LoadApplicationColors(dm),
              QStringList{QStringLiteral("The option \"Third Warning Color\" is \"orange\", not a colour "
                                         "number: the default colour is used.")});

    EXPECT_EQ(app::gnPastDueColor, 0xFF);        // stored as 0: red
    EXPECT_EQ(app::gnFirstWarningColor, 0x8000); // missing: green
    EXPECT_EQ(app::gnSecondWarningColor, 0xFFFF);
    EXPECT_EQ(app::gnThirdWarningColor, 0xB0F0); // not a number: orange
    EXPECT_EQ(app::gnSelectedItemColor, 0xFF);
    EXPECT_EQ(app::gnRequiredColor, 0x00C0FF);
    EXPECT_EQ(app::gnColorWhenDown, 0xFF8000);
}

OVT_INSTANTIATE_ENGINES(OVTColorsTest);
