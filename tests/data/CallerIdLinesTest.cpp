#include "support/CustomerFixture.h"

using customertest::CustomerTest;

namespace {

class CallerIdLinesTest : public CustomerTest {};

TEST_P(CallerIdLinesTest, LinesRingAgeAndAreTaken) {
    lines().ensure(3);
    lines().ensure(3); // again: nothing more
    const QDateTime now = clock.serverNow();
    lines().ring(2, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"), now.addSecs(-20));
    lines().ring(5, QStringLiteral("(555) 210-1234"), QStringLiteral("Zoë Rossi"), now.addSecs(-40));
    lines().age(now.addSecs(-15), now.addSecs(-30), now.addSecs(-120));
    std::vector<data::CallerIdLine> all = lines().all();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].status, 3);
    EXPECT_EQ(all[3].line, 5);
    EXPECT_EQ(all[3].status, 4);
    EXPECT_EQ(all[3].name, QStringLiteral("Zoë Rossi"));

    EXPECT_TRUE(lines().claim(2));
    EXPECT_FALSE(lines().claim(2)); // taken
    EXPECT_FALSE(lines().claim(1)); // idle
    lines().age(now, now, now);     // taken lines stay as they are
    EXPECT_EQ(lines().find(2)->status, data::kLineTaken);
    EXPECT_TRUE(lines().release(2, 0));
    lines().clear(5);
    EXPECT_TRUE(lines().find(5)->phone.isEmpty());
    lines().age(now.addSecs(-15), now.addSecs(-30),
                now.addSecs(-19)); // rang 20 s ago: cleared
    EXPECT_TRUE(lines().find(2)->phone.isEmpty());
    EXPECT_FALSE(lines().find(9));
}

} // namespace

OVT_INSTANTIATE_ENGINES(CallerIdLinesTest);
