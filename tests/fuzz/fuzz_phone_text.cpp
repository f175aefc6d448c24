// Fuzz target: phone text as a host types it or a caller-ID line brings it, laid out by each phone layout.
#include "core/PhoneFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool onlyDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // The first byte picks the layout (some outside the four), the second the length that counts as long.
    const int layout = data[0] % 6 - 1;
    const int longLength = static_cast<std::int8_t>(data[1]);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QString phone = bar < 0 ? text : text.left(bar);
    QString areaCode = bar < 0 ? QString() : text.mid(bar + 1);

    const QString digits = core::keepOnlyDigits(phone, 0);
    if (!onlyDigits(digits) || core::keepOnlyDigits(digits, longLength) != digits)
        std::abort();
    core::keepOnlyDigits(phone, longLength);
    core::formatPhone(phone, layout, longLength, areaCode);
    core::formatPhone(phone, layout, 0, areaCode);
    return 0;
}
