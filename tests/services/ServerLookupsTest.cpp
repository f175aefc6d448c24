/*
 * Tests two lookups on each engine. GetCityState fills city, state and country from the PostalCode
 * table or reports an error dialog, and DataModule reports the server computer's ID.
 */
#include "db/RowWriter.h"
#include "services/DataModule.h"
#include "services/PostalCodeLookup.h"
#include "services/ServerConnection.h"
#include "support/DbFixture.h"
#include "support/DialogRecorder.h"

using testsupport::DbTest;

class ServerLookupsTest : public DbTest {};

TEST_P(ServerLookupsTest, PostalCodeGivesItsPlaceNothingOrAMessage) {
    db::insertRow(conn(), QStringLiteral("PostalCode"),
                  {{QStringLiteral("Code"), QStringLiteral("02134")},
                   {QStringLiteral("City"), QStringLiteral("Boston")},
                   {QStringLiteral("State"), QStringLiteral("MA")},
                   {QStringLiteral("Country"), QStringLiteral("USA")}});
    testsupport::DialogRecorder dialogs;
    // All three outputs start as "before" so that any write by a lookup shows up.
    QString city = QStringLiteral("before"), state = city, country = city;

    // An empty code counts as success, but it shows no dialog and leaves the outputs untouched.
    EXPECT_TRUE(services::GetCityState(conn(), QString(), city, state, country));
    EXPECT_EQ(QStringList({city, state, country}), QStringList({"before", "before", "before"}));
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // An unknown code returns false, raises exactly one Error dialog and leaves the outputs as
    // they were.
    EXPECT_FALSE(services::GetCityState(conn(), QStringLiteral("99999"), city, state, country));
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral(
                                 "Invalid postal code.  This postal code is not found in database.")});
    ASSERT_EQ(dialogs.kinds.size(), 1u);
    EXPECT_EQ(dialogs.kinds[0], services::DialogKind::Error);
    EXPECT_EQ(city, QStringLiteral("before"));

    // A known code fills all three outputs from the row inserted above.
    EXPECT_TRUE(services::GetCityState(conn(), QStringLiteral("02134"), city, state, country));
    EXPECT_EQ(QStringList({city, state, country}), QStringList({"Boston", "MA", "USA"}));
}

TEST_P(ServerLookupsTest, ServerComputerIsTheServersOrWithEmbeddedDatabasesThisOne) {
    services::DataModule dm{services::StationCommandLine{}};
    // openAnother gives the DataModule its own connection to the same test database.
    dm.UseConnection(openAnother());
    // The test databases' server procedures were made for the computer "test".
    EXPECT_EQ(dm.GetServerComputerID(),
              engine() == db::Engine::PostgreSQL ? QStringLiteral("test") : services::GetLocalComputerName());
}

OVT_INSTANTIATE_ENGINES(ServerLookupsTest);
