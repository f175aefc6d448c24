// Fuzz target: a batch summary reply read for its totals, and the merchant list of a batch.
#include "cards/BatchTotals.h"
#include "cards/CardReplyReading.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString reply =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (cards::readBatchTotals(reply).size() != cards::batchTotalTags().size())
        __builtin_trap(); // one text for every total, present or not
    cards::CardTransaction t;
    t.ActionCode = cards::CardAction::BatchSettle;
    cards::readCardReply(reply, t);
    cards::batchMerchants(reply);
    return 0;
}
