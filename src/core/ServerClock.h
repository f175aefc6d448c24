#pragma once

#include <QDateTime>

namespace core {

// The clock of the whole station. serverNow() is the data server's own time, used for every time that is
// stored or shown; localNow() is this machine's clock corrected to the server's, used for elapsed minutes.
class ServerClock {
public:
    virtual ~ServerClock() = default;
    virtual QDateTime serverNow() = 0;
    virtual QDateTime localNow() const = 0;
};

} // namespace core
