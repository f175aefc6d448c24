/*
 * Builds and compares the byte strings of a simulated fingerprint reader. A template is a fixed
 * mark followed by the SHA-256 digest of the finger's name, trimmed and lower-cased. A sample is a
 * second mark, then one quality byte clamped to 0..100, then the name in UTF-8. Features checks a
 * sample's mark and quality and digests its name the same way, so Matches only has to compare
 * digests.
 */
#include "platform/SimulatedFingers.h"

#include <QCryptographicHash>
#include <QDir>

namespace platform::fingers {
namespace {

const QByteArray kTemplateMark = QByteArrayLiteral("OVT-FP-TEMPLATE-1:");
const QByteArray kSampleMark = QByteArrayLiteral("OVT-FP-SAMPLE-1:");

// A finger's ridges, as far as this reader tells fingers apart.
QByteArray RidgeDigest(const QString& finger) {
    return QCryptographicHash::hash(finger.trimmed().toLower().toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

QByteArray EnrolledTemplate(const QString& finger) {
    return kTemplateMark + RidgeDigest(finger);
}

QByteArray Sample(const QString& finger, int quality) {
    return kSampleMark + QByteArray(1, static_cast<char>(qBound(0, quality, 100))) + finger.toUtf8();
}

std::optional<QByteArray> Features(const QByteArray& sample) {
    if (!sample.startsWith(kSampleMark) || sample.size() <= kSampleMark.size())
        return std::nullopt;
    const int quality = static_cast<unsigned char>(sample.at(kSampleMark.size()));
    // A sample made with kPoorQuality (20) gives no features and so never reaches Matches.
    if (quality < kUsableQuality)
        return std::nullopt;
    return RidgeDigest(QString::fromUtf8(sample.mid(kSampleMark.size() + 1)));
}

bool Matches(const QByteArray& features, const QByteArray& enrolledTemplate) {
    const qsizetype digestSize = QCryptographicHash::hashLength(QCryptographicHash::Sha256);
    // A template with the wrong mark or length throws instead of counting as a mismatch.
    if (!enrolledTemplate.startsWith(kTemplateMark) ||
        enrolledTemplate.size() != kTemplateMark.size() + digestSize)
        throw TemplateError("The stored fingerprint template is not one this reader can read.");
    return enrolledTemplate.mid(kTemplateMark.size()) == features;
}

QString DefaultReaderSocket() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(QStringLiteral("ovt-fingerprint-reader"));
    // The home folder's name is added so that each user gets their own socket name in the shared
    // temporary folder.
    return QDir::temp().filePath(QStringLiteral("ovt-fingerprint-reader-") + QDir::home().dirName());
}

} // namespace platform::fingers
