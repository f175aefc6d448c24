#pragma once

#include "services/StationCommandLine.h"

#include <memory>

namespace touch {
class SimulatedFingerprintReader;
}

namespace station {

// The fingerprint reader the command line chooses, installed for the sign-in pads while this lives: none
// (the pads work without fingerprints) or the simulated one, listening on this user's default socket.
class FingerprintReaderChoice {
public:
    explicit FingerprintReaderChoice(const services::StationCommandLine& commandLine);
    ~FingerprintReaderChoice();

    // Why the chosen reader cannot be used yet; empty when it can. The pads try again each time they open.
    QString Problem() const { return m_problem; }

private:
    std::unique_ptr<touch::SimulatedFingerprintReader> m_simulated;
    QString m_problem;
};

} // namespace station
