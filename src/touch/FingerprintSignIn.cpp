/*
 * Turns one captured fingerprint sample into a sign-in: it reads the sample's features, tries each
 * enrolled staff template in order, records the first match's last login on the server clock, and
 * audits a failed attempt.
 */
#include "touch/FingerprintSignIn.h"

#include "data/Staff.h"
#include "services/Audit.h"

namespace touch {

FingerprintResult FingerprintSignIn::HandleSample(const QByteArray& sample, const QString& signedInUser) {
    const std::optional<QByteArray> features = m_reader.CreateFeatureSet(sample);
    // A poor sample counts as no attempt, so nothing is compared or audited.
    if (!features)
        return {FingerprintOutcome::PoorQuality, {}};
    data::Staff staff(m_connection);
    for (const data::EnrolledFingerprint& member : staff.enrolledFingerprints()) {
        bool matched = false;
        try {
            matched = m_reader.Verify(*features, member.fingerprintTemplate);
        } catch (const FingerprintError& e) {
            // Rethrown with the staff code; the loop ends here and later templates are not tried.
            throw FingerprintError(QStringLiteral("The fingerprint of staff code %1 cannot be compared: %2")
                                       .arg(member.code, QString::fromStdString(e.what()))
                                       .toStdString());
        }
        if (matched) {
            staff.setLastLogin(member.code, m_clock.serverNow());
            return {FingerprintOutcome::Matched, member.code};
        }
    }
    // Also reached when no one is enrolled.
    services::WriteAuditRecord(m_connection, m_clock, services::autAccess, QString(), QString(),
                               QStringLiteral("Fingerprint login attempt failed."), signedInUser, QString(),
                               0);
    return {FingerprintOutcome::NoMatch, {}};
}

} // namespace touch
