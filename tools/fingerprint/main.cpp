// ovt-fingerprint: works the simulated fingerprint reader of a station on this computer (started with
// --fingerprint-reader simulated): puts a named finger on it, takes the reader away or plugs it in again, or
// prints the template a finger enrols with.
#include "core/CommandLineAnswer.h"
#include "platform/SimulatedFingers.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTextStream>

namespace {

namespace fingers = platform::fingers;

// Each step of talking to the reader (connecting, writing, and every wait for data) may take this
// long.
constexpr int kWaitMs = 5000;

QString Usage() {
    return QStringLiteral("Usage: ovt-fingerprint press FINGER [--poor] [--reader SOCKET]\n"
                          "       ovt-fingerprint unplug | plug [--reader SOCKET]\n"
                          "       ovt-fingerprint template FINGER\n"
                          "       ovt-fingerprint --help | --version\n"
                          "\n"
                          "  press FINGER     put the finger on the reader; the sign-in pad compares it with "
                          "the enrolled ones\n"
                          "  --poor           a smudged sample, too poor to read\n"
                          "  unplug, plug     take the reader away from the station, plug it in again\n"
                          "  template FINGER  the finger's enrolled template in base64, for \"Fingerprint "
                          "Template\" of a\n"
                          "                   restaurant file\n"
                          "  --reader SOCKET  the reader's socket (default %1)\n"
                          "\n"
                          "The sample restaurant's fingers are diane, emma, jacob, marcus, leo and ryan.\n")
        .arg(fingers::DefaultReaderSocket());
}

struct Request {
    core::CommandLineRequest request = core::CommandLineRequest::Run;
    QString command;
    QString finger;
    bool poor = false;
    // The socket is the reader's default unless --reader names another.
    QString socket = fingers::DefaultReaderSocket();
    QString error;
};

// Takes the request by value, so the options read so far stay in the failed request.
Request Failed(Request r, const QString& error) {
    r.request = core::CommandLineRequest::Error;
    r.error = error;
    return r;
}

Request Parse(const QStringList& arguments) {
    Request r;
    r.request = core::helpOrVersionAsked(arguments);
    if (r.request != core::CommandLineRequest::Run)
        return r;
    QStringList words;
    // Options may stand anywhere among the words. A --reader with nothing after it reaches the
    // "--" check and is refused as an unknown option. --poor is accepted with any command, but
    // only press uses it.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--poor"))
            r.poor = true;
        else if (a == QLatin1String("--reader") && i + 1 < arguments.size())
            r.socket = arguments[++i];
        else if (a.startsWith(QLatin1String("--")))
            return Failed(r, QStringLiteral("unknown option \"%1\"").arg(a));
        else
            words << a;
    }
    // Empty when no word was given, which matches no command and is refused below.
    r.command = words.value(0);
    const bool needsFinger = r.command == QLatin1String("press") || r.command == QLatin1String("template");
    const bool plugging =
        r.command == QLatin1String(fingers::kPlug) || r.command == QLatin1String(fingers::kUnplug);
    // press and template need exactly one finger word that is not blank once trimmed; plug and
    // unplug take no other word. Any other command or count of words fails, and with no words at
    // all the message asks what to do.
    if (needsFinger && words.size() == 2 && !words[1].trimmed().isEmpty())
        r.finger = words[1].trimmed();
    else if (!(plugging && words.size() == 1))
        return Failed(r, words.isEmpty()
                             ? QStringLiteral("what should the reader do?")
                             : QStringLiteral("\"%1\" is not understood").arg(words.join(QLatin1Char(' '))));
    return r;
}

// Sends one line to the reader and returns its answer; empty when no reader answered.
QByteArray Ask(const QString& socket, const QByteArray& line) {
    QLocalSocket reader;
    reader.connectToServer(socket);
    // Every failure along the way, whether connecting, writing or waiting, gives the same empty
    // answer.
    if (!reader.waitForConnected(kWaitMs))
        return {};
    reader.write(line + '\n');
    if (!reader.waitForBytesWritten(kWaitMs))
        return {};
    // Waits until a whole line has come, so a reply arriving in pieces is gathered before it is
    // read.
    while (!reader.canReadLine())
        if (!reader.waitForReadyRead(kWaitMs))
            return {};
    // trimmed drops the line end and any spaces around the answer.
    return reader.readLine().trimmed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Request r = Parse(QCoreApplication::arguments());
    if (const std::optional<int> answered =
            core::answerCommandLine(QStringLiteral("ovt-fingerprint"), r.request, Usage(), r.error))
        return *answered;
    // template needs no reader: the template comes from EnrolledTemplate and is printed in base64.
    if (r.command == QLatin1String("template")) {
        out << fingers::EnrolledTemplate(r.finger).toBase64() << "\n";
        return 0;
    }

    // For plug and unplug the command word goes as it stands; Parse already checked that it equals
    // kPlug or kUnplug.
    QByteArray line = r.command.toUtf8();
    // A press sends kPress, the quality number and the finger, separated by single spaces, with
    // the poor quality chosen by --poor.
    if (r.command == QLatin1String("press"))
        line = QByteArray(fingers::kPress) + ' ' +
               QByteArray::number(r.poor ? fingers::kPoorQuality : fingers::kGoodQuality) + ' ' +
               r.finger.toUtf8();
    const QByteArray answer = Ask(r.socket, line);
    // An empty answer means either no reader or an empty reply line, and both are reported the
    // same way.
    if (answer.isEmpty()) {
        err << "ovt-fingerprint: no station's simulated fingerprint reader answers at " << r.socket
            << "\n(start the station with --fingerprint-reader simulated)\n";
        return 1;
    }
    // kTaken answers a press; the message repeats the finger and whether it was smudged.
    if (answer == fingers::kTaken) {
        out << "The finger \"" << r.finger << "\" is on the reader" << (r.poor ? ", smudged" : "") << ".\n";
        return 0;
    }
    // kDone answers plug or unplug, and the message follows the command that was sent.
    if (answer == fingers::kDone) {
        out << (r.command == QLatin1String(fingers::kPlug) ? "The reader is plugged in.\n"
                                                           : "The reader is unplugged.\n");
        return 0;
    }
    // kIdle and kUnplugged get their own explanations, and any other answer is printed as it came;
    // all of these exit 1.
    if (answer == fingers::kIdle)
        err << "ovt-fingerprint: no sign-in pad is waiting for a finger.\n";
    else if (answer == fingers::kUnplugged)
        err << "ovt-fingerprint: the reader is unplugged (ovt-fingerprint plug).\n";
    else
        err << "ovt-fingerprint: the reader answered \"" << answer << "\".\n";
    return 1;
}
