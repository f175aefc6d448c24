#include "customers/CustomerLookup.h"
#include "support/CustomerFixture.h"

using namespace customers;
using customertest::CustomerTest;

namespace {

class CustomerLookupTest : public CustomerTest {
protected:
    CustomerLookup& lookup(PhoneLengths lengths = {7, 10}) {
        if (!lookupOf)
            lookupOf.emplace(customers(), lengths);
        return *lookupOf;
    }
    void Type(const QString& digits) {
        for (const QChar d : digits)
            lookup().AddDigit(d);
    }
    std::optional<CustomerLookup> lookupOf;
};

struct EntryStep {
    const char* Keys; // digits to type; "<" is Backspace, "C" clears
    const char* Display;
    bool Complete;
    QStringList Codes; // the list after the step
    bool OkEnabled;
    NewButtonLook New;
};

// The number grows digit by digit: whole at 7 and at 10 digits, where it searches by itself; the lengths
// between leave the last list standing with OK off.
TEST_P(CustomerLookupTest, TheNumberSearchesByItselfWhenItIsWhole) {
    using enum NewButtonLook;
    lookup().Start({}, {}, false);
    EXPECT_EQ(lookup().NewLook(), Design);
    const std::vector<EntryStep> steps = {
        {"950265", "950265", false, {}, false, Plain},
        {"4", "9502654", true, {"C1"}, true, Plain},
        {"1", "95026541", false, {"C1"}, false, Plain},
        {"<<<<<<<<", "", false, {"C1"}, false, Plain},
        {"5552101234", "5552101234", true, {"C2", "C4"}, true, Plain},
        {"9", "5552101234", true, {"C2", "C4"}, true, Plain}, // the eleventh digit is refused
        {"C", "", false, {"C2", "C4"}, false, Plain},
        {"1112222", "1112222", true, {}, false, Highlighted},
    };
    for (const EntryStep& step : steps) {
        SCOPED_TRACE(step.Keys);
        for (const char key : QByteArray(step.Keys)) {
            if (key == '<')
                lookup().Backspace();
            else if (key == 'C')
                lookup().Clear();
            else
                lookup().AddDigit(QLatin1Char(key));
        }
        EXPECT_EQ(lookup().SearchPhone(), QString::fromLatin1(step.Display));
        EXPECT_EQ(lookup().DisplayComplete(), step.Complete);
        QStringList codes = Codes(lookup().Rows());
        codes.sort();
        EXPECT_EQ(codes, step.Codes);
        EXPECT_EQ(lookup().OkEnabled(), step.OkEnabled);
        EXPECT_EQ(lookup().NewLook(), step.New);
    }
    // Every whole number on the way counts, once: seven digits on the way to ten too.
    EXPECT_EQ(lookup().EnteredNumbers(),
              QStringList({QStringLiteral("(555) 950-2654"), QStringLiteral("(555) 555-2101"),
                           QStringLiteral("(555) 210-1234"), QStringLiteral("(555) 111-2222")}));
}

TEST_P(CustomerLookupTest, WithoutPhoneLengthsEveryDigitIsRefusedAndTheEmptyNumberIsWhole) {
    lookup({0, 0}).Start({}, {}, true);
    EXPECT_FALSE(lookup().AddDigit(QLatin1Char('5')));
    EXPECT_TRUE(lookup().SearchPhone().isEmpty());
    EXPECT_TRUE(lookup().IsComplete(QString()));
}

// The hint panel over an empty list: the first text, then the long no-match text with its arrow and the short
// one by turns; a list with rows in between keeps the turn.
TEST_P(CustomerLookupTest, TheHintPanelAlternatesItsNoMatchTexts) {
    lookup().Start({}, {}, false);
    EXPECT_TRUE(lookup().Hint().Visible);
    EXPECT_EQ(lookup().Hint().Text, kHintStart);
    EXPECT_FALSE(lookup().Hint().ArrowShown);
    EXPECT_TRUE(lookup().Rows().empty());

    const std::vector<std::pair<const char*, QString>> numbers = {{"1112222", kHintNoPhoneMatch},
                                                                  {"9502654", QString()},
                                                                  {"3334444", kHintNoMatch},
                                                                  {"5556666", kHintNoPhoneMatch}};
    for (const auto& [number, text] : numbers) {
        SCOPED_TRACE(number);
        lookup().Clear();
        Type(QString::fromLatin1(number));
        EXPECT_EQ(lookup().Hint().Visible, !text.isEmpty());
        if (!text.isEmpty()) { // hidden, the panel keeps its arrow's turn
            EXPECT_EQ(lookup().Hint().ArrowShown, text == kHintNoPhoneMatch);
            EXPECT_EQ(lookup().Hint().Text, text);
        }
    }
}

TEST_P(CustomerLookupTest, TheListOpensOnEveryPhoneOrOnAChosenCustomer) {
    lookup().Start({}, {}, true);
    EXPECT_EQ(lookup().Rows().size(), 7u);
    EXPECT_FALSE(lookup().Hint().Visible);
    EXPECT_FALSE(lookup().OkEnabled());

    CustomerLookup preset(customers(), {7, 10});
    preset.Start(QStringLiteral("c3"), QStringLiteral("(555) 370-2040"), true);
    EXPECT_EQ(Codes(preset.Rows()), QStringList({"C3", "C3", "C3"}));
    EXPECT_EQ(preset.Current()->number, QStringLiteral("(555) 370-2040"));
    EXPECT_EQ(preset.SearchPhone(), QStringLiteral("5553702040"));
    EXPECT_TRUE(preset.OkEnabled());
}

// Names, lower case and letters beyond A to Z included; an empty text lists all.
TEST_P(CustomerLookupTest, TheNameSearchIsUpperCasedAndAnEmptyTextListsAll) {
    lookup().Start({}, {}, false);
    lookup().SearchText(QStringLiteral("zoë"));
    EXPECT_EQ(Codes(lookup().Rows()), QStringList{"C2"});
    lookup().SearchText(QStringLiteral("o'brien"));
    EXPECT_EQ(Codes(lookup().Rows()), QStringList({"C1", "C1"}));
    lookup().SearchText(QString());
    EXPECT_EQ(lookup().Rows().size(), 7u);
    lookup().SearchText(QStringLiteral("  "));
    EXPECT_TRUE(lookup().Rows().empty());
}

// What each way of closing hands back; the row chosen last decides the customer.
TEST_P(CustomerLookupTest, OkNewAndCancelHandBackTheirParts) {
    lookup().Start({}, {}, false);
    CustomerLookupResult result;
    EXPECT_FALSE(lookup().Ok(result)); // disabled
    Type(QStringLiteral("5558397941"));
    ASSERT_TRUE(lookup().Ok(result));
    EXPECT_EQ(result.End, CustomerLookupEnd::OK);
    EXPECT_EQ(result.Code, QStringLiteral("C3"));
    EXPECT_EQ(result.Phone, QStringLiteral("5558397941"));
    EXPECT_EQ(result.Contact, QStringLiteral("Helen Ward"));
    EXPECT_EQ(result.Email, QStringLiteral("front_desk@lakeside.example"));

    lookup().Clear();
    Type(QStringLiteral("2101234")); // two customers on one number
    const int andersonRow = lookup().Rows()[0].code == QLatin1String("C4") ? 0 : 1;
    lookup().TapRow(andersonRow);
    ASSERT_TRUE(lookup().Ok(result));
    EXPECT_EQ(result.Code, QStringLiteral("C4"));

    lookup().ShowAll();
    const QStringList entered = lookup().EnteredNumbers();
    lookup().TapRow(0); // a tap chooses without searching or recording
    EXPECT_EQ(lookup().SearchPhone(), QStringLiteral("3125550101"));
    EXPECT_EQ(lookup().Rows().size(), 7u);
    EXPECT_EQ(lookup().EnteredNumbers(), entered);

    const CustomerLookupResult created = lookup().New();
    EXPECT_EQ(created.End, CustomerLookupEnd::New);
    EXPECT_TRUE(created.Code.isEmpty());
    EXPECT_EQ(created.Phone, QStringLiteral("3125550101"));
    const CustomerLookupResult cancelled = lookup().Cancel();
    EXPECT_EQ(cancelled.End, CustomerLookupEnd::Cancel);
    EXPECT_EQ(cancelled.Phone, QStringLiteral("3125550101"));
}

TEST_P(CustomerLookupTest, ANumberAddedToTheCustomerIsShownAndChosen) {
    lookup().Start({}, {}, false);
    Type(QStringLiteral("7770000"));
    customers().addPhone(QStringLiteral("C2"), QStringLiteral("(555) 777-0000"), clock.serverNow());
    lookup().PhoneAdded(QStringLiteral("(555) 777-0000"));
    EXPECT_EQ(Codes(lookup().Rows()), QStringList{"C2"});
    EXPECT_TRUE(lookup().OkEnabled());
    EXPECT_EQ(lookup().SearchPhone(), QStringLiteral("5557770000"));
}

TEST(CallerNameTest, TheFirstWordIsOfferedWhenABlankFollowsIt) {
    EXPECT_EQ(FirstNameOfCaller(QStringLiteral("Anderson Robert")), QStringLiteral("Anderson"));
    EXPECT_EQ(FirstNameOfCaller(QStringLiteral("Anderson")), QStringLiteral("Anderson"));
    EXPECT_EQ(FirstNameOfCaller(QStringLiteral(" Anderson")), QStringLiteral(" Anderson"));
    EXPECT_EQ(FirstNameOfCaller(QString()), QString());
}

} // namespace

OVT_INSTANTIATE_ENGINES(CustomerLookupTest);
