// Fuzz target: a payment control's reply read into a card transaction, for every action.
#include "cards/CardReplyReading.h"
#include "cards/XmlReply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    cards::CardTransaction t;
    t.ActionCode = static_cast<cards::CardAction>(data[0] % 26);
    t.PromptForGratuity = data[0] & 0x80;
    const QString reply =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    cards::readCardReply(reply, t);
    cards::xmlValue(QStringLiteral("CmdStatus"), reply);
    cards::replyText(cards::replyLines(reply));
    return 0;
}
