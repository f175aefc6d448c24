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

    EXPECT_FALSE(lines().release(5, 0)); // ringing, not taken: stays as it was
    EXPECT_EQ(lines().find(5)->status, 4);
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

// A taken line that no station holds (it was answered) clears like a ringing one; a held line stays.
TEST_P(CallerIdLinesTest, AnsweredLinesClearAfterTheClearTime) {
    const QDateTime now = clock.serverNow();
    for (int line = 1; line <= 4; ++line) {
        lines().ring(line, QStringLiteral("(555) 950-265%1").arg(line), QStringLiteral("Caller"),
                     now.addSecs(line == 4 ? 0 : -200));
        lines().claim(line);
    }
    lines().ring(5, QStringLiteral("(555) 210-1234"), QStringLiteral("Zoë Rossi"), now.addSecs(-200));
    lines().clearAnswered(now.addSecs(-120), {2, 3});
    EXPECT_TRUE(lines().find(1)->phone.isEmpty());        // answered
    EXPECT_EQ(lines().find(2)->status, data::kLineTaken); // held
    EXPECT_EQ(lines().find(3)->status, data::kLineTaken);
    EXPECT_EQ(lines().find(4)->status, data::kLineTaken);                // answered, rang too lately
    EXPECT_EQ(lines().find(5)->phone, QStringLiteral("(555) 210-1234")); // ringing: the ageing's
    lines().clearAnswered(now.addSecs(1), {});
    EXPECT_TRUE(lines().find(2)->phone.isEmpty());
    EXPECT_TRUE(lines().find(4)->phone.isEmpty());
}

} // namespace

OVT_INSTANTIATE_ENGINES(CallerIdLinesTest);
