/*
 * Tests data::CustomerData against the fixture's seeded customers, once for each database engine.
 * It covers searching by kind with paging and ordering by number, adding numbers with their stamp,
 * deleting numbers without ever removing a customer's last one (also from two connections), and
 * the caller ID lines as they ring, age, are claimed, released and cleared. The fixture supplies
 * customers(), conn(), clock, AddCustomer, Codes and openAnother.
 */
#include "CustomerFixture.h"
#include "db/Query.h"
#include "db/SqlValue.h"

using customertest::CustomerTest;
using data::CustomerSearchKind;

namespace {

// An empty subclass, so the parameterized tests get their own suite for OVT_INSTANTIATE_ENGINES.
class CustomerDataTest : public CustomerTest {};

struct SearchCase {
    CustomerSearchKind Kind;
    const char* Value;
    // One code for each matching phone row, so a customer with several matching numbers appears
    // more than once.
    QStringList Codes; // in the order of the numbers
};

// Every kind with its values bound: quotes, letters beyond A to Z, and % and _ taken as themselves.
TEST_P(CustomerDataTest, SearchesFindTheirRowsOrderedByNumber) {
    using K = CustomerSearchKind;
    // Upper-case values find mixed-case text such as "Matthew O'Brien" and "ZOË". "L_KESIDE" finds
    // nothing, which shows that _ is not a wildcard, and "OBRIEN@" finds C1 through its e-mail.
    const std::vector<SearchCase> cases = {
        {K::Phone, "(555) 950-2654", {"C1"}},
        {K::Phone, "(555) 210-1234", {"C2", "C4"}},
        {K::Phone, "(555) 000-0000", {}},
        {K::NameOrAddress, "O'BRIEN", {"C1", "C1"}},
        {K::NameOrAddress, "ZOË", {"C2"}},
        {K::NameOrAddress, "%", {"C3", "C3", "C3"}},
        {K::NameOrAddress, "_", {"C3", "C3", "C3"}},
        {K::NameOrAddress, "0%", {"C3", "C3", "C3"}},
        {K::NameOrAddress, "L_KESIDE", {}},
        {K::NameOrAddress, "MAPLE", {"C4"}},
        {K::NameOrAddress, "HELEN", {"C3", "C3", "C3"}},
        {K::NameOrAddress, "OBRIEN@", {"C1", "C1"}},
        {K::NameOrAddress, "C2", {"C2"}},
        {K::CustomerCode, "C3", {"C3", "C3", "C3"}},
        {K::All, "", {"C3", "C2", "C4", "C3", "C1", "C3", "C1"}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.Value);
        std::vector<data::CustomerPhoneRow> rows =
            customers().Search({c.Kind, QString::fromUtf8(c.Value)}, 0, 50);
        QStringList codes = Codes(rows);
        // Rows with the same number may come back in either order, so each adjacent pair with
        // equal numbers is put in code order before comparing. One pass is enough here because
        // equal runs in these tables are short.
        if (c.Kind == K::All || (c.Kind == K::Phone && rows.size() == 2)) // equal numbers: either order
            for (int i = 0; i + 1 < codes.size(); ++i)
                if (rows[i].Number == rows[i + 1].Number && codes[i] > codes[i + 1])
                    codes.swapItemsAt(i, i + 1);
        EXPECT_EQ(codes, c.Codes);
    }
    const auto obrien = customers().Search({K::NameOrAddress, QStringLiteral("O'BRIEN")}, 0, 50);
    ASSERT_EQ(obrien.size(), 2u);
    EXPECT_EQ(obrien[0].Number, QStringLiteral("(555) 481-6753"));
    EXPECT_EQ(obrien[0].Name, QStringLiteral("Matthew O'Brien"));
    EXPECT_EQ(obrien[0].Street, QStringLiteral("4 Meadow Court"));
    EXPECT_EQ(obrien[0].Email, QStringLiteral("matthew.obrien@mail.example"));
}

// Pages of a long list neither repeat nor skip a row, also where numbers are equal.
TEST_P(CustomerDataTest, PagesOfAListMeetWithoutGapOrRepeat) {
    // Three more rows with the shared number (555) 210-1234 give five equal numbers among the ten
    // rows, so paging depends on a stable tie-break.
    for (int i = 0; i < 3; ++i)
        AddCustomer(QStringLiteral("D%1").arg(i), QStringLiteral("Twin %1").arg(i), QString(),
                    {QStringLiteral("(555) 210-1234")});
    const std::vector<data::CustomerPhoneRow> all = customers().Search({CustomerSearchKind::All, {}}, 0, 100);
    ASSERT_EQ(all.size(), 10u);
    QStringList paged;
    // The offsets are 0, 3, 6 and 9, so the pages hold 3, 3, 3 and 1 rows and must join into the
    // full list.
    for (int offset = 0; offset < 10; offset += 3)
        paged << Codes(customers().Search({CustomerSearchKind::All, {}}, offset, 3));
    EXPECT_EQ(paged, Codes(all));
}

TEST_P(CustomerDataTest, AddedNumbersAreStampedAndListedWithTheCustomersOwn) {
    customers().AddPhone(QStringLiteral("C2"), QStringLiteral("(555) 777-1000"));
    customers().AddPhone(QStringLiteral("C2"), QStringLiteral("(555) 777-1000")); // twice is two rows
    EXPECT_EQ(customers().NumbersOf(QStringLiteral("C2")),
              QStringList({QStringLiteral("(555) 210-1234"), QStringLiteral("(555) 777-1000"),
                           QStringLiteral("(555) 777-1000")}));
    // An added number gets the description "Added from an order", the type Home, and the fixture
    // clock's server time.
    db::Query q(conn(),
                QStringLiteral("SELECT \"Description\", \"Type\", \"Date Modified\" FROM \"CustomerPhones\" "
                               "WHERE \"Number\" = '(555) 777-1000'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Added from an order"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Home"));
    EXPECT_EQ(db::toDateTime(q.value(2)), clock.serverNow());
}

TEST_P(CustomerDataTest, DeletingKeepsTheLastNumberAndLetsAGoneOneBe) {
    using data::PhoneDeletion;
    // Deleting one of two equal rows removes only one of them; the one left is then the last and
    // is kept, with LastNumber.
    customers().AddPhone(QStringLiteral("C2"), QStringLiteral("(555) 210-1234")); // the same number twice
    EXPECT_EQ(customers().DeletePhone(QStringLiteral("C2"), QStringLiteral("(555) 210-1234")),
              PhoneDeletion::Deleted);
    EXPECT_EQ(customers().NumbersOf(QStringLiteral("C2")), QStringList{QStringLiteral("(555) 210-1234")});
    EXPECT_EQ(customers().DeletePhone(QStringLiteral("C2"), QStringLiteral("(555) 210-1234")),
              PhoneDeletion::LastNumber);
    // A number the customer does not have gives Gone, and a deletion touches only the named
    // customer's rows.
    EXPECT_EQ(customers().DeletePhone(QStringLiteral("C1"), QStringLiteral("(555) 000-0000")),
              PhoneDeletion::Gone);
    // The other customer with that number keeps it.
    EXPECT_EQ(customers().NumbersOf(QStringLiteral("C4")), QStringList{QStringLiteral("(555) 210-1234")});
}

// Two stations each deleting one of a customer's two numbers: the second finds it would be the last.
TEST_P(CustomerDataTest, TwoStationsCannotDeleteACustomersLastTwoNumbers) {
    // A second connection with its own CustomerData stands for another station that shares the
    // same clock.
    const std::unique_ptr<db::Connection> other = openAnother();
    data::CustomerData station2(*other, clock);
    const QStringList seenByBoth = customers().NumbersOf(QStringLiteral("C1"));
    ASSERT_EQ(seenByBoth.size(), 2);
    EXPECT_EQ(station2.DeletePhone(QStringLiteral("C1"), seenByBoth[0]), data::PhoneDeletion::Deleted);
    // This station listed two numbers, but after the other station's deletion its remaining number
    // is the last, so the deletion is refused.
    EXPECT_EQ(customers().DeletePhone(QStringLiteral("C1"), seenByBoth[1]), data::PhoneDeletion::LastNumber);
    EXPECT_EQ(customers().DeletePhone(QStringLiteral("C1"), seenByBoth[0]), data::PhoneDeletion::Gone);
    EXPECT_EQ(customers().NumbersOf(QStringLiteral("C1")), QStringList{seenByBoth[1]});
}

TEST_P(CustomerDataTest, CallerIdLinesRingAgeAndAreTaken) {
    customers().EnsureCallerIdLines(3);
    customers().EnsureCallerIdLines(3); // again: nothing more
    const QDateTime now = clock.serverNow();
    customers().RingLine(2, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"),
                         now.addSecs(-20));
    customers().RingLine(5, QStringLiteral("(555) 210-1234"), QStringLiteral("Zoë Rossi"), now.addSecs(-40));
    // The three times are cutoffs: a ring older than one moves on a step. The ring 20 s ago passes
    // only the first (status 3); the one 40 s ago passes the second (status 4) but not the 120 s
    // clear.
    customers().AgeRingingLines(now.addSecs(-15), now.addSecs(-30), now.addSecs(-120));
    std::vector<data::CallerIdLine> lines = customers().CallerIdLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].Status, 3);
    EXPECT_EQ(lines[3].Line, 5);
    EXPECT_EQ(lines[3].Status, 4);
    EXPECT_EQ(lines[3].Name, QStringLiteral("Zoë Rossi"));

    // Only a ringing line can be claimed, and only once.
    EXPECT_TRUE(customers().ClaimLine(2));
    EXPECT_FALSE(customers().ClaimLine(2));     // taken
    EXPECT_FALSE(customers().ClaimLine(1));     // idle
    customers().AgeRingingLines(now, now, now); // taken lines stay as they are
    EXPECT_EQ(customers().FindCallerIdLine(2)->Status, data::kLineTaken);
    EXPECT_TRUE(customers().ReleaseLine(2, 0));
    customers().ClearLine(5);
    EXPECT_TRUE(customers().FindCallerIdLine(5)->Phone.isEmpty());
    customers().AgeRingingLines(now.addSecs(-15), now.addSecs(-30),
                                now.addSecs(-19)); // rang 20 s ago: cleared
    EXPECT_TRUE(customers().FindCallerIdLine(2)->Phone.isEmpty());
    // A line that was never ensured or rung is not found.
    EXPECT_FALSE(customers().FindCallerIdLine(9));
}

} // namespace

// Runs every test in this suite on each database engine.
OVT_INSTANTIATE_ENGINES(CustomerDataTest);
