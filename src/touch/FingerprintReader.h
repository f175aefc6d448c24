#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <stdexcept>

namespace touch {

// A stored template the reader cannot load, or a comparison the reader could not make.
class FingerprintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fingerprint reader as the sign-in pad uses it: while capture runs it delivers each sample a finger
// leaves on it; the pad reads the sample's features and compares them with the staff's enrolled templates.
// The station installs the reader of its workstation; until then the pads use one that is absent.
class FingerprintReader {
public:
    struct Events {
        std::function<void(const QByteArray& sample)> SampleCaptured;
        std::function<void()> ReaderConnected;
        std::function<void()> ReaderDisconnected;
    };

    virtual ~FingerprintReader() = default;
    // Starts delivering samples to these events (a capture already running now delivers to them); false when
    // the reader or its library is missing.
    virtual bool StartCapture(Events events) = 0;
    virtual void StopCapture() = 0;
    // The features of a sample, ready to verify; nothing when the sample's quality was too poor.
    virtual std::optional<QByteArray> CreateFeatureSet(const QByteArray& sample) = 0;
    // Whether the features are those of the enrolled finger. Throws FingerprintError when the template
    // cannot be loaded.
    virtual bool Verify(const QByteArray& features, const QByteArray& enrolledTemplate) = 0;
};

// No reader: capture never starts, and the pad works without fingerprint sign-in.
class AbsentFingerprintReader : public FingerprintReader {
public:
    bool StartCapture(Events) override { return false; }
    void StopCapture() override {}
    std::optional<QByteArray> CreateFeatureSet(const QByteArray&) override { return std::nullopt; }
    bool Verify(const QByteArray&, const QByteArray&) override { return false; }
};

// The reader the pads use.
FingerprintReader& CurrentFingerprintReader();
// Installs the reader the pads use from now on (not owned); nullptr brings back the absent one. Returns the
// reader it replaces.
FingerprintReader* SetFingerprintReader(FingerprintReader* reader);

} // namespace touch
