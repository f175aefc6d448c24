/*
 * Wraps a QLibrary holding the gift-card entry points: the constructor loads it, each call
 * resolves its export by name at call time, and the destructor unloads it. A missing library or
 * export shows as an empty optional rather than an error, so callers can tell "not found" from
 * "call failed".
 */
#include "cards/GiftLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdint>

namespace cards {
namespace {

using StartOrStop = std::int32_t (*)();
using SendRequestCall = const char16_t* (*)(std::int32_t, std::int32_t, std::int32_t, const char16_t*,
                                            const char16_t*, const char16_t*, const char16_t*,
                                            const char16_t*, const char16_t*, const char16_t*);

const char16_t* utf16(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

GiftLibrary::GiftLibrary(const QString& name) {
    // The program's directory is known only once an application object exists. Relative names are
    // tried there first, and on failure the bare name is handed to the system search.
    if (QCoreApplication::instance() && !QDir::isAbsolutePath(name)) {
        m_library.setFileName(QDir(QCoreApplication::applicationDirPath()).filePath(name));
        if (m_library.load())
            return;
    }
    m_library.setFileName(name);
    m_library.load();
}

GiftLibrary::~GiftLibrary() {
    if (m_library.isLoaded())
        m_library.unload();
}

std::optional<bool> GiftLibrary::Start() {
    const auto start = reinterpret_cast<StartOrStop>(m_library.resolve("StartGiftCard"));
    if (!start)
        return std::nullopt;
    return start() != 0;
}

std::optional<QString> GiftLibrary::Send(const Request& r) {
    const auto send = reinterpret_cast<SendRequestCall>(m_library.resolve("SendRequest"));
    if (!send)
        return std::nullopt;
    const char16_t* reply =
        send(r.type, r.forceDuplicate ? 1 : 0, r.testMode ? 1 : 0, utf16(r.merchantID), utf16(r.cardNumber),
             utf16(r.amount), utf16(r.gratuity), utf16(r.invoice), utf16(r.cashier), utf16(r.reference));
    // A null reply becomes an empty text, not an empty optional.
    return reply ? QString::fromUtf16(reply) : QString();
}

std::optional<bool> GiftLibrary::Stop() {
    const auto stop = reinterpret_cast<StartOrStop>(m_library.resolve("StopGiftCard"));
    if (!stop)
        return std::nullopt;
    return stop() != 0;
}

} // namespace cards
