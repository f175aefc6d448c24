/*
 * Checks the caller ID protocol helpers against fixed tables: how a server greeting becomes an
 * understood flag and up to three legend texts, how values are form-encoded into the lock, unlock,
 * clear and answer requests, and how the port and address options become an outcome with its
 * message. Each table row runs under SCOPED_TRACE, so a failure names the input that caused it.
 */
#include "customers/CallerIdProtocol.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace customers;

namespace {

// One greeting and what parsing it should give; a null legend is compared as the empty string.
struct GreetingCase {
    const char* Line;
    bool Understood;
    const char* Yellow; // null: the design text stays
    const char* Red;
    const char* Clear;
};

TEST(CallerIdProtocolTest, GreetingsAreUnderstoodAndGiveTheLegend) {
    // A number counts only with its closing semicolon: "15;30;120" loses the clear legend, and an
    // empty first field, as in ";30;120;", makes the whole line not understood.
    const std::vector<GreetingCase> cases = {
        {"200 Caller ID server ready", true, nullptr, nullptr, nullptr},
        {"15;30;120;", true, "Yellow - Ringing longer than 15 seconds",
         "Red - Ringing longer than 30 seconds", "Automatically Clear - 120 seconds"},
        {"15;30;120", true, "Yellow - Ringing longer than 15 seconds", "Red - Ringing longer than 30 seconds",
         nullptr},
        {"15;", true, "Yellow - Ringing longer than 15 seconds", nullptr, nullptr},
        {";30;120;", false, nullptr, nullptr, nullptr},
        {"Hello", false, nullptr, nullptr, nullptr},
        {"", false, nullptr, nullptr, nullptr},
    };
    for (const GreetingCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const CallerIdGreeting g = ParseGreeting(QString::fromLatin1(c.Line));
        EXPECT_EQ(g.Understood, c.Understood);
        // value_or(QString()) turns an absent legend into the empty string, so an absent legend
        // and a present but empty one pass alike.
        EXPECT_EQ(g.YellowLegend.value_or(QString()), QString::fromLatin1(c.Yellow ? c.Yellow : ""));
        EXPECT_EQ(g.RedLegend.value_or(QString()), QString::fromLatin1(c.Red ? c.Red : ""));
        EXPECT_EQ(g.ClearLegend.value_or(QString()), QString::fromLatin1(c.Clear ? c.Clear : ""));
    }
}

TEST(CallerIdProtocolTest, RequestsAreFormEncoded) {
    // Letters, digits and @!$'()*-._ stay as they are, a space becomes +, and any other byte
    // becomes % with lower-case hex; "Zoë" gives the single byte %eb, not a two-byte UTF-8 form.
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {QStringLiteral("abcXYZ019"), "abcXYZ019"},   {QStringLiteral("@!$'()*-._"), "@!$'()*-._"},
        {QStringLiteral("Ann Lee"), "Ann+Lee"},       {QStringLiteral("A&B"), "A%26B"},
        {QStringLiteral("a/b?c=d"), "a%2fb%3fc%3dd"}, {QStringLiteral("Zoë"), "Zo%eb"},
        {QStringLiteral("100%"), "100%25"},           {QStringLiteral("A+B"), "A%2bB"},
    };
    for (const auto& [value, encoded] : cases)
        EXPECT_EQ(FormEncode(value), encoded) << value.toStdString();
    EXPECT_EQ(ClaimRequest(3), QByteArray("lock 3"));
    EXPECT_EQ(ReleaseRequest(3), QByteArray("unlock 3"));
    EXPECT_EQ(ClearRequest(12), QByteArray("clear 12"));
    // The name is form-encoded and follows the line number after one space.
    EXPECT_EQ(AnsweredRequest(2, QStringLiteral("Jo & Al")), QByteArray("answer 2 Jo+%26+Al"));
}

struct EndpointCase {
    const char* Port;
    const char* Address;
    CallerIdEndpoint::Outcome Result;
    const char* Message;
};

TEST(CallerIdProtocolTest, PortAndAddressOptionsAreChecked) {
    using E = CallerIdEndpoint;
    const std::vector<EndpointCase> cases = {
        {"", "127.0.0.1", E::PortInvalid, "Caller ID Server port () is not valid"},
        {"abc", "127.0.0.1", E::PortInvalid, "Caller ID Server port (abc) is not valid"},
        {"70000", "127.0.0.1", E::PortInvalid, "Caller ID Server port (70000) is not valid"},
        {"-1", "127.0.0.1", E::PortInvalid, "Caller ID Server port (-1) is not valid"},
        {"22011", "", E::AddressBlank, "Caller ID Server IP is blank"},
        {"22011", "0.0.0.0", E::AddressBlank, "Caller ID Server IP is blank"},
        {"abc", "", E::AddressBlank, "Caller ID Server IP is blank"},
        {"", "", E::PortInvalid, "Caller ID Server port () is not valid"},
        {"22011", "127.0.0.1", E::Connectable, ""},
        {"0", "127.0.0.1", E::Connectable, ""},
    };
    for (const EndpointCase& c : cases) {
        SCOPED_TRACE(std::string(c.Port) + " " + c.Address);
        const CallerIdEndpoint e = CheckEndpoint(QString::fromLatin1(c.Port), QString::fromLatin1(c.Address));
        EXPECT_EQ(e.Result, c.Result);
        EXPECT_EQ(e.Message, QString::fromLatin1(c.Message));
    }
    // A connectable endpoint also carries the port parsed to a number.
    EXPECT_EQ(CheckEndpoint(QStringLiteral("22011"), QStringLiteral("127.0.0.1")).Port, 22011);
}

} // namespace
