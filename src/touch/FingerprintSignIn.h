#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"
#include "touch/FingerprintReader.h"

#include <QString>

namespace touch {

// What one sample came to.
enum class FingerprintOutcome { PoorQuality, Matched, NoMatch };

struct FingerprintResult {
    FingerprintOutcome outcome;
    QString staffCode; // the member whose finger it was, for a match
};

// Finds whose finger left a sample: the sample's features are compared with the enrolled fingerprints, the
// member who signed in by fingerprint most recently first. A match stamps that member's "Last Login" at
// once, before the sign-in decides whether the member may sign in; a miss is audited, without the template
// or the sample.
class FingerprintSignIn {
public:
    FingerprintSignIn(FingerprintReader& reader, db::Connection& connection, core::ServerClock& clock)
        : m_reader(reader), m_connection(connection), m_clock(clock) {}

    // signedInUser: the code the audit names for a miss (empty during a sign-in). Throws FingerprintError
    // when a stored template cannot be loaded, and DbError.
    FingerprintResult HandleSample(const QByteArray& sample, const QString& signedInUser);

private:
    FingerprintReader& m_reader;
    db::Connection& m_connection;
    core::ServerClock& m_clock;
};

} // namespace touch
