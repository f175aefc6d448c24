/*
 * Installs a simulated fingerprint reader for as long as this object lives, but only when the
 * command line asks for "simulated"; any other value installs nothing. The destructor uninstalls
 * the reader it installed.
 */
#include "station/FingerprintReaderChoice.h"

#include "platform/SimulatedFingers.h"
#include "touch/SimulatedFingerprintReader.h"

namespace station {

FingerprintReaderChoice::FingerprintReaderChoice(const services::StationCommandLine& commandLine) {
    if (commandLine.fingerprintReader != QLatin1String("simulated"))
        return;
    const QString socket = platform::fingers::DefaultReaderSocket();
    m_simulated = std::make_unique<touch::SimulatedFingerprintReader>(socket);
    // A failed listen is only recorded in m_problem. The reader is still installed below.
    if (!m_simulated->Listen())
        m_problem = QStringLiteral("The simulated fingerprint reader cannot listen at %1: %2")
                        .arg(socket, m_simulated->ListenError());
    touch::SetFingerprintReader(m_simulated.get());
}

FingerprintReaderChoice::~FingerprintReaderChoice() {
    // Only a choice that installed a reader clears the global one. A choice of none leaves
    // whatever reader is set alone.
    if (m_simulated)
        touch::SetFingerprintReader(nullptr);
}

} // namespace station
