// The project's stand-in for the gift-card library, built beside the tests. Card numbers ending in "0002" are
// declined; those ending in "0003" are approved with amounts that are not numbers (a decimal comma), and
// those ending in "0004" with null amounts. A request for merchant "STOPFAILS" makes the next stop fail.
#include <cstdint>
#include <string>

namespace {

std::u16string g_reply;
bool g_stopFails = false;
int g_reference = 0;

std::u16string text(const char16_t* value) {
    return value ? std::u16string(value) : std::u16string();
}

std::u16string ascii(const std::string& value) {
    return std::u16string(value.begin(), value.end());
}

bool endsWith(const std::u16string& value, const std::u16string& ending) {
    return value.size() >= ending.size() &&
           value.compare(value.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t StartGiftCard() {
    return 1;
}

__attribute__((visibility("default"))) const char16_t*
SendRequest(std::int32_t type, std::int32_t, std::int32_t, const char16_t* merchantID,
            const char16_t* cardNumber, const char16_t* amount, const char16_t*, const char16_t*,
            const char16_t*, const char16_t*) {
    g_stopFails = text(merchantID) == u"STOPFAILS";
    const std::u16string card = text(cardNumber);
    if (endsWith(card, u"0002")) {
        g_reply = u"{\"StatusCode\":\"402\",\"Message\":\"Declined\",\"ErrorCode\":\"51\","
                  u"\"ErrorMessage\":\"Insufficient funds\",\"CardNumber\":\"" +
                  card + u"\"}";
    } else {
        std::u16string amounts =
            u"\"CardBalance\": 20.00,\"FinalTransactionAmount\":\"" + text(amount) + u"\"";
        if (endsWith(card, u"0003"))
            amounts = u"\"CardBalance\":\"20,00\",\"FinalTransactionAmount\":\"12,50\"";
        else if (endsWith(card, u"0004"))
            amounts = u"\"CardBalance\":null,\"FinalTransactionAmount\":null";
        g_reply = u"{\"StatusCode\":\"200\",\"ServerMessage\":\"Approved type " +
                  ascii(std::to_string(type)) + u"\",\"CardNumber\":\"" + card + u"\"," + amounts +
                  u",\"ReferenceCode\":\"GC" + ascii(std::to_string(++g_reference)) + u"\"}";
    }
    return g_reply.c_str();
}

__attribute__((visibility("default"))) std::int32_t StopGiftCard() {
    return g_stopFails ? 0 : 1;
}
}
