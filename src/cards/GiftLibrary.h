#pragma once

#include <QLibrary>
#include <QString>
#include <optional>

namespace cards {

// The gift-card library, loaded for one request: "StartGiftCard", "SendRequest" (UTF-16 texts in, a JSON
// reply out) and "StopGiftCard". Looked for beside the program first, then on the library search path.
class GiftLibrary {
public:
    struct Request {
        int type = 0;
        bool forceDuplicate = false;
        bool testMode = false;
        QString merchantID;
        QString cardNumber;
        QString amount;
        QString gratuity;
        QString invoice;
        QString cashier;
        QString reference;
    };

    explicit GiftLibrary(const QString& name);
    ~GiftLibrary();
    GiftLibrary(const GiftLibrary&) = delete;
    GiftLibrary& operator=(const GiftLibrary&) = delete;

    // Nothing when the library or the export is missing; otherwise whether the call succeeded, or the reply.
    std::optional<bool> Start();
    std::optional<QString> Send(const Request& request);
    std::optional<bool> Stop();

private:
    QLibrary m_library;
};

} // namespace cards
