#include "db/Query.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "support/CustomerFixture.h"
#include "support/WaitingSession.h"

using customertest::CustomerTest;
using data::CustomerSearchKind;

namespace {

class CustomersTest : public CustomerTest {};

struct SearchCase {
    CustomerSearchKind kind;
    const char* value;
    QStringList codes; // in the order of the numbers
};

// Every kind with its values bound: quotes, letters beyond A to Z, and % and _ taken as themselves.
TEST_P(CustomersTest, SearchesFindTheirRowsOrderedByNumber) {
    using K = CustomerSearchKind;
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
        {K::NameOrAddress, "LAKESIDE", {"C3", "C3", "C3"}}, // name and e-mail: each number once
        {K::NameOrAddress, "OBRIEN@", {"C1", "C1"}},
        {K::NameOrAddress, "C2", {"C2"}},
        {K::CustomerCode, "C3", {"C3", "C3", "C3"}},
        {K::All, "", {"C3", "C2", "C4", "C3", "C1", "C3", "C1"}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<data::CustomerPhoneRow> rows =
            customers().search({c.kind, QString::fromUtf8(c.value)}, 0, 50);
        QStringList codes = Codes(rows);
        if (c.kind == K::All || (c.kind == K::Phone && rows.size() == 2)) // equal numbers: either order
            for (int i = 0; i + 1 < codes.size(); ++i)
                if (rows[i].number == rows[i + 1].number && codes[i] > codes[i + 1])
                    codes.swapItemsAt(i, i + 1);
        EXPECT_EQ(codes, c.codes);
    }
    // A code is found whole: "C1" is not a part of "C12".
    AddCustomer(QStringLiteral("C12"), QStringLiteral("Nina Park"), QStringLiteral("9 Elm Row"),
                {QStringLiteral("(555) 600-1212")});
    EXPECT_EQ(Codes(customers().search({K::NameOrAddress, QStringLiteral("C1")}, 0, 50)),
              QStringList({"C1", "C1"}));
    EXPECT_EQ(Codes(customers().search({K::NameOrAddress, QStringLiteral("C12")}, 0, 50)),
              QStringList{"C12"});
    const auto obrien = customers().search({K::NameOrAddress, QStringLiteral("O'BRIEN")}, 0, 50);
    ASSERT_EQ(obrien.size(), 2u);
    EXPECT_EQ(obrien[0].number, QStringLiteral("(555) 481-6753"));
    EXPECT_EQ(obrien[0].name, QStringLiteral("Matthew O'Brien"));
    EXPECT_EQ(obrien[0].street, QStringLiteral("4 Meadow Court"));
    EXPECT_EQ(obrien[0].email, QStringLiteral("matthew.obrien@mail.example"));
}

// Pages of a long list neither repeat nor skip a row, also where numbers are equal.
TEST_P(CustomersTest, PagesOfAListMeetWithoutGapOrRepeat) {
    for (int i = 0; i < 3; ++i)
        AddCustomer(QStringLiteral("D%1").arg(i), QStringLiteral("Twin %1").arg(i), QString(),
                    {QStringLiteral("(555) 210-1234")});
    const std::vector<data::CustomerPhoneRow> all = customers().search({CustomerSearchKind::All, {}}, 0, 100);
    ASSERT_EQ(all.size(), 10u);
    QStringList paged;
    for (int offset = 0; offset < 10; offset += 3)
        paged << Codes(customers().search({CustomerSearchKind::All, {}}, offset, 3));
    EXPECT_EQ(paged, Codes(all));
}

// A number the customer has already, also one another station added a moment ago, is not written again.
TEST_P(CustomersTest, AddedNumbersAreStampedAndNeverTwiceForACustomer) {
    EXPECT_TRUE(
        customers().addPhone(QStringLiteral("C2"), QStringLiteral("(555) 777-1000"), clock.serverNow()));
    EXPECT_FALSE(
        customers().addPhone(QStringLiteral("C2"), QStringLiteral("(555) 210-1234"), clock.serverNow()));
    const std::unique_ptr<db::Connection> other = openAnother();
    EXPECT_FALSE(data::Customers(*other).addPhone(QStringLiteral("C2"), QStringLiteral("(555) 777-1000"),
                                                  clock.serverNow()));
    EXPECT_EQ(numbersOf(QStringLiteral("C2")),
              QStringList({QStringLiteral("(555) 210-1234"), QStringLiteral("(555) 777-1000")}));
    // Another customer's number is still added.
    EXPECT_TRUE(
        customers().addPhone(QStringLiteral("C1"), QStringLiteral("(555) 777-1000"), clock.serverNow()));
    db::Query q(conn(),
                QStringLiteral("SELECT \"Description\", \"Type\", \"Date Modified\" FROM \"CustomerPhones\" "
                               "WHERE \"Number\" = '(555) 777-1000' AND \"Customer Code\" = 'C2'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Added from an order"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Home"));
    EXPECT_EQ(db::toDateTime(q.value(2)), clock.serverNow());
}

// Of two rows with the same number (written before a number could not be added twice), exactly the one
// chosen goes; the last number stays and a gone row is let be.
TEST_P(CustomersTest, DeletingTakesTheChosenRowKeepsTheLastAndLetsAGoneOneBe) {
    using data::PhoneDeletion;
    db::insertRow(conn(), QStringLiteral("CustomerPhones"),
                  {{QStringLiteral("Number"), QStringLiteral("(555) 210-1234")},
                   {QStringLiteral("Customer Code"), QStringLiteral("C2")},
                   {QStringLiteral("Description"), QStringLiteral("Added from an order")}});
    const std::vector<data::CustomerPhone> phones = customers().phonesOf(QStringLiteral("C2"));
    ASSERT_EQ(phones.size(), 2u);
    EXPECT_EQ(customers().deletePhone(QStringLiteral("C2"), phones[1]), PhoneDeletion::Deleted);
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT \"Description\" FROM \"CustomerPhones\" "
                                                "WHERE \"Customer Code\" = 'C2'"))
                  .toString(),
              QStringLiteral("Home"));
    EXPECT_EQ(customers().deletePhone(QStringLiteral("C2"), phones[1]), PhoneDeletion::Gone);
    EXPECT_EQ(customers().deletePhone(QStringLiteral("C2"), phones[0]), PhoneDeletion::LastNumber);
    // The same row identity named with another customer's code or another number deletes nothing.
    const data::CustomerPhone c1 = customers().phonesOf(QStringLiteral("C1"))[0];
    EXPECT_EQ(customers().deletePhone(QStringLiteral("C3"), c1), PhoneDeletion::Gone);
    EXPECT_EQ(customers().deletePhone(QStringLiteral("C1"), {c1.row, QStringLiteral("(555) 000-0000")}),
              PhoneDeletion::Gone);
    EXPECT_EQ(numbersOf(QStringLiteral("C1")).size(), 2);
    // The other customer with that number keeps it.
    EXPECT_EQ(numbersOf(QStringLiteral("C4")), QStringList{QStringLiteral("(555) 210-1234")});
}

// Two stations each deleting one of a customer's two numbers: the second finds it would be the last.
TEST_P(CustomersTest, TwoStationsCannotDeleteACustomersLastTwoNumbers) {
    const std::unique_ptr<db::Connection> other = openAnother();
    data::Customers station2(*other);
    const std::vector<data::CustomerPhone> seenByBoth = customers().phonesOf(QStringLiteral("C1"));
    ASSERT_EQ(seenByBoth.size(), 2u);
    EXPECT_EQ(station2.deletePhone(QStringLiteral("C1"), seenByBoth[0]), data::PhoneDeletion::Deleted);
    EXPECT_EQ(customers().deletePhone(QStringLiteral("C1"), seenByBoth[1]), data::PhoneDeletion::LastNumber);
    EXPECT_EQ(customers().deletePhone(QStringLiteral("C1"), seenByBoth[0]), data::PhoneDeletion::Gone);
    EXPECT_EQ(numbersOf(QStringLiteral("C1")), QStringList{seenByBoth[1].number});
}

// Two stations at the same moment: the second waits until the first is done, then finds the number on file,
// or finds that its delete would take the customer's last number.
TEST_P(CustomersTest, TheSecondOfTwoStationsAtOnceFindsWhatTheFirstDid) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    const auto add = [this](db::Connection& c) {
        return data::Customers(c).addPhone(QStringLiteral("C2"), QStringLiteral("(555) 777-1000"),
                                           clock.serverNow())
                   ? QStringLiteral("added")
                   : QStringLiteral("on file");
    };
    const std::vector<data::CustomerPhone> c1 = customers().phonesOf(QStringLiteral("C1"));
    ASSERT_EQ(c1.size(), 2u);
    const auto remove = [](const data::CustomerPhone& phone) {
        return [phone](db::Connection& c) {
            return data::Customers(c).deletePhone(QStringLiteral("C1"), phone) == data::PhoneDeletion::Deleted
                       ? QStringLiteral("deleted")
                       : QStringLiteral("kept");
        };
    };
    const struct {
        std::function<QString(db::Connection&)> first; // committed once the second waits
        std::function<QString(db::Connection&)> second;
        const char* firstDid;
        const char* secondDid;
    } cases[] = {
        {add, add, "added", "on file"},
        {remove(c1[0]), remove(c1[1]), "deleted", "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondDid);
        db::Transaction firstStation(conn());
        EXPECT_EQ(c.first(conn()), QString::fromLatin1(c.firstDid));
        testsupport::WaitingSession secondStation(settings(), c.second);
        EXPECT_TRUE(secondStation.waitsForALock(conn()));
        firstStation.commit();
        EXPECT_EQ(secondStation.outcome(), QString::fromLatin1(c.secondDid));
    }
    EXPECT_EQ(numbersOf(QStringLiteral("C2")),
              QStringList({QStringLiteral("(555) 210-1234"), QStringLiteral("(555) 777-1000")}));
    EXPECT_EQ(numbersOf(QStringLiteral("C1")), QStringList{c1[1].number});
}

} // namespace

OVT_INSTANTIATE_ENGINES(CustomersTest);
