#pragma once

#include "db/Query.h"
#include "db/SqlValue.h"
#include "touch/FingerprintReader.h"

#include <QByteArrayList>
#include <QDateTime>

namespace testsupport {

// A fingerprint reader that the test works by hand. A sample "poor" has no features; any other sample's
// features are the sample itself, and match the template of the same bytes. The template "broken" cannot be
// loaded.
class FakeFingerprintReader : public touch::FingerprintReader {
public:
    bool StartCapture(Events e) override {
        events = std::move(e);
        ++starts;
        return true;
    }
    void StopCapture() override {
        events = {};
        ++stops;
    }
    std::optional<QByteArray> CreateFeatureSet(const QByteArray& sample) override {
        if (sample == "poor")
            return std::nullopt;
        return sample;
    }
    bool Verify(const QByteArray& features, const QByteArray& enrolledTemplate) override {
        tried << enrolledTemplate;
        if (enrolledTemplate == "broken")
            throw touch::FingerprintError("unreadable template");
        return features == enrolledTemplate;
    }

    // A finger on the reader: the sample goes to the capture, if one runs.
    void Press(const QByteArray& sample) {
        const auto captured = events.SampleCaptured;
        if (captured)
            captured(sample);
    }

    Events events;
    int starts = 0;
    int stops = 0;
    QByteArrayList tried; // the templates compared, in order
};

// Enrols a template for a staff member and sets the member's last fingerprint sign-in (none when invalid).
inline void enroll(db::Connection& c, const QString& code, const QByteArray& fingerprintTemplate,
                   const QDateTime& lastLogin = {}) {
    db::execute(c,
                QStringLiteral("UPDATE \"Staff\" SET \"Fingerprint Template\" = :template, \"Last Login\" = "
                               ":login WHERE \"Code\" = :code"),
                {{QStringLiteral(":template"), fingerprintTemplate},
                 {QStringLiteral(":login"), lastLogin.isValid() ? QVariant(lastLogin) : QVariant()},
                 {QStringLiteral(":code"), code}});
}

inline QDateTime lastLogin(db::Connection& c, const QString& code) {
    return db::toDateTime(
        db::scalar(c, QStringLiteral("SELECT \"Last Login\" FROM \"Staff\" WHERE \"Code\" = :code"),
                   {{QStringLiteral(":code"), code}}));
}

} // namespace testsupport
