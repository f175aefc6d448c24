#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

// The fingers of the simulated fingerprint reader: a finger is known by a name ("diane"), a person puts it
// on the reader with the command ovt-fingerprint, and the station's simulated reader compares what it
// reads with the templates enrolled in the Staff rows. Shared by the reader, the command and the sample
// restaurant's enrolment.
namespace platform::fingers {

// A stored template that is not one of ours.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Quality of a sample, 0 to 100; below kUsableQuality no features can be read from it.
constexpr int kGoodQuality = 90;
constexpr int kPoorQuality = 20;
constexpr int kUsableQuality = 40;

// The template enrolled for a finger.
QByteArray EnrolledTemplate(const QString& finger);
// What the reader reads when the finger is put on it.
QByteArray Sample(const QString& finger, int quality);
// The features of a sample; nothing when its quality was too poor or it is no sample at all.
std::optional<QByteArray> Features(const QByteArray& sample);
// Whether the features are those of the template's finger. Throws TemplateError for a template that is not
// one of ours.
bool Matches(const QByteArray& features, const QByteArray& enrolledTemplate);

// Where the station's simulated reader listens unless told otherwise: a socket of the user's, in the runtime
// folder or else the temporary one.
QString DefaultReaderSocket();

// The lines the command sends to the reader, one per connection, and the reader's one-line answers.
inline constexpr char kPress[] = "press";   // "press QUALITY FINGER"
inline constexpr char kPlug[] = "plug";     // the reader is plugged in again
inline constexpr char kUnplug[] = "unplug"; // the reader is taken away
inline constexpr char kTaken[] = "taken";   // the sample went to a sign-in pad waiting for a finger
inline constexpr char kIdle[] = "idle";     // no sign-in pad is waiting for a finger
inline constexpr char kUnplugged[] = "unplugged";
inline constexpr char kDone[] = "done";
inline constexpr char kBadRequest[] = "bad request";

} // namespace platform::fingers
