// Fuzz target: the gift library's JSON reply read by key.
#include "cards/JsonValue.h"
#include "cards/Money.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString reply =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const char* key : {"StatusCode", "ServerMessage", "Message", "ErrorCode", "ErrorMessage",
                            "CardBalance", "FinalTransactionAmount", "ReferenceCode", ""}) {
        const QString value = cards::jsonValue(QString::fromLatin1(key), reply);
        if (value.size() > reply.size())
            __builtin_trap(); // a value is a part of the reply
        cards::Money::parse(value);
    }
    return 0;
}
