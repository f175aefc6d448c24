#pragma once

#include <QColor>
#include <QString>
#include <functional>

namespace touch {

// The fingerprint reader as the sign-in pad uses it: while capture runs, the reader compares each sample
// with the staff's enrolled fingerprints and tells the pad what to show and whom it recognised. The
// fingerprint sign-in fills it in; until a reader is installed the pads use one that is absent.
class FingerprintReader {
public:
    struct Events {
        // A staff member's fingerprint matched: the pad signs that code in with the fingerprint token.
        std::function<void(const QString& staffCode)> Matched;
        // A line for the pad's fingerprint label (reader connected, poor sample, no match).
        std::function<void(const QString& text, const QColor& color)> Message;
    };

    virtual ~FingerprintReader() = default;
    // Starts capture for a pad; false when the reader or its library is missing.
    virtual bool StartCapture(Events events) = 0;
    virtual void StopCapture() = 0;
};

// No reader: capture never starts, and the pad works without fingerprint sign-in.
class AbsentFingerprintReader : public FingerprintReader {
public:
    bool StartCapture(Events) override { return false; }
    void StopCapture() override {}
};

// The reader the pads use.
FingerprintReader& CurrentFingerprintReader();
// Installs the reader the pads use from now on (not owned); nullptr brings back the absent one. Returns the
// reader it replaces.
FingerprintReader* SetFingerprintReader(FingerprintReader* reader);

} // namespace touch
