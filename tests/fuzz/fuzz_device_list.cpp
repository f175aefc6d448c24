// Fuzz target: a control's device report read into a device list, as a reader and as an EMV device.
#include "cards/CardDevices.h"
#include "cards/XmlReply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList report = cards::replyLines(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const bool emv : {false, true}) {
        cards::CardDeviceList list;
        cards::ReadDeviceList(report, emv, true, list);
        if (list.Count() < 1 || !(list.Device(0) == cards::placeholderDevice()))
            __builtin_trap(); // every list read begins with the placeholder
        list.FindItemByName(list.Device(list.Count() - 1).Description);
    }
    return 0;
}
