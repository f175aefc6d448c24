// The stand-in card server of the station's payment controls.
#include "CardServer.h"

#include "cards/CardServerProtocol.h"
#include "core/CommandLineAnswer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTextStream>

namespace {

using namespace cards::cardserver;

const char* kUsage =
    "Usage:\n"
    "  ovt-cardserver [serve] [--listen 127.0.0.1] [--port 22031] [--swipe-timeout 20]\n"
    "  ovt-cardserver swipe TRACK [--host 127.0.0.1] [--port 22031] [--wait 30]\n"
    "  ovt-cardserver --help | --version\n"
    "\n"
    "serve answers the station's payment controls (start the station with --card-server 127.0.0.1:PORT);\n"
    "--port 0 takes any free port and prints it. A card read waits --swipe-timeout seconds (1 to 600) for\n"
    "a swipe. swipe swipes a card (or types a number) for the read that waits on the device, waiting up to\n"
    "--wait seconds (0 to 600) for one to start, e.g.  ovt-cardserver swipe ';1234567=8901?'\n";

// Starts with the serve command's defaults, and Parse overwrites only what the command line names;
// for example, a swipe with no --wait waits 30 seconds.
struct Arguments {
    core::CommandLineRequest request = core::CommandLineRequest::Run;
    QString command = QStringLiteral("serve");
    QString track;
    QHostAddress listen = QHostAddress::LocalHost;
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = kDefaultPort;
    int swipeTimeoutSeconds = 20;
    int waitSeconds = 30;
    QString error; // what was not understood, with request Error
};

// Reads the option at args[i] and its value, moving i past them; false when it is not one of the command's
// or its value is wrong.
bool ReadOption(const QStringList& args, int& i, Arguments& a) {
    // The value must follow the option, so an option given as the last argument is refused before
    // i moves.
    const QString& option = args[i];
    if (i + 1 >= args.size())
        return false;
    // i now points at the value, so the loop in Parse steps past both with its own ++i.
    const QString value = args[++i];
    // --listen and --swipe-timeout belong only to serve, --host and --wait only to swipe, and
    // --port to both; another command's option falls through to the final else and is refused.
    const bool serve = a.command == QLatin1String("serve");
    int number = 0;
    // --port 0 is accepted. A port outside 0..65535, or one that is not a number, matches no later
    // branch and is refused; so is a --listen text that is not an address.
    if (option == QLatin1String("--port") && core::numberIn(value, 0, 65535, number))
        a.port = static_cast<quint16>(number);
    else if (serve && option == QLatin1String("--listen"))
        return a.listen.setAddress(value);
    else if (serve && option == QLatin1String("--swipe-timeout") &&
             core::numberIn(value, 1, cardserver::CardServer::kMaxSwipeWaitSeconds, number))
        a.swipeTimeoutSeconds = number;
    else if (!serve && option == QLatin1String("--host"))
        a.host = value;
    else if (!serve && option == QLatin1String("--wait") &&
             core::numberIn(value, 0, cardserver::CardServer::kMaxSwipeWaitSeconds, number))
        a.waitSeconds = number;
    else
        return false;
    return true;
}

Arguments Parse(const QStringList& args) {
    Arguments a;
    // --help and --version win over everything else on the command line.
    a.request = core::helpOrVersionAsked(args);
    if (a.request != core::CommandLineRequest::Run)
        return a;
    int i = 1;
    // The command is the first argument unless it starts with "--", so "ovt-cardserver --port 0"
    // serves.
    if (i < args.size() && !args[i].startsWith(QLatin1String("--")))
        a.command = args[i++];
    if (a.command == QLatin1String("swipe")) {
        // The track must come straight after swipe, and a track that starts with "--" is taken as
        // a missing track.
        if (i >= args.size() || args[i].startsWith(QLatin1String("--"))) {
            a.error = QStringLiteral("swipe needs a TRACK");
            return a;
        }
        a.track = args[i++];
    } else if (a.command != QLatin1String("serve")) {
        a.error = QStringLiteral("\"%1\" is not understood").arg(a.command);
        return a;
    }
    for (; i < args.size(); ++i) {
        // Copied before ReadOption moves i, so that the error names the option and not its value.
        const QString arg = args[i];
        if (!ReadOption(args, i, a)) {
            a.error = QStringLiteral("\"%1\" is not understood, or its value is missing or wrong").arg(arg);
            return a;
        }
    }
    return a;
}

int Serve(const Arguments& a) {
    cardserver::CardServer server;
    // Seconds become milliseconds: 20 gives 20000.
    server.setSwipeTimeout(a.swipeTimeoutSeconds * 1000);
    QTextStream out(stdout);
    // The lambda holds out by reference; out lives as long as the server, because Serve does not
    // return until exec does.
    QObject::connect(&server, &cardserver::CardServer::logLine,
                     [&out](const QString& line) { out << line << Qt::endl; });
    if (!server.listen(a.listen, a.port)) {
        QTextStream(stderr) << "Cannot listen on " << a.listen.toString() << ':' << a.port << ": "
                            << server.errorString() << Qt::endl;
        return 1;
    }
    // server.port() and not a.port, so that with --port 0 the port actually taken is printed.
    out << "Card server listening on " << a.listen.toString() << ':' << server.port() << Qt::endl;
    return QCoreApplication::exec();
}

int Swipe(const Arguments& a) {
    QTcpSocket socket;
    socket.connectToHost(a.host, a.port);
    QTextStream err(stderr);
    if (!socket.waitForConnected(5000)) {
        err << "No card server answers: " << socket.errorString() << Qt::endl;
        return 1;
    }
    socket.write(encodeRequest({kSwipe, QString::number(a.waitSeconds), a.track}));
    QByteArray buffer;
    QString reply;
    // Each wait allows 5 seconds more than the server is told to wait, so the server's own timeout
    // reply can come first: --wait 30 waits 35000 ms per read.
    while (socket.waitForReadyRead((a.waitSeconds + 5) * 1000)) {
        // Bytes pile up because a reply may come in pieces; takeReply reports Whole only once one
        // is complete.
        buffer += socket.readAll();
        const Frame frame = takeReply(buffer, reply);
        // Bytes that are not a reply end the wait and are reported the same way as silence.
        if (frame == Frame::Garbage)
            break;
        if (frame == Frame::Whole) {
            QTextStream(stdout) << reply << Qt::endl;
            // Only "Swiped" exits 0; any other reply exits 2, and no reply at all exits 1.
            return reply == QLatin1String("Swiped") ? 0 : 2;
        }
    }
    err << "The card server did not answer" << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Arguments args = Parse(application.arguments());
    // A parse error turns the request into Error, so that answerCommandLine reports it.
    if (!args.error.isEmpty())
        args.request = core::CommandLineRequest::Error;
    // When a status comes back, the program ends with it; otherwise the command runs.
    if (const std::optional<int> status = core::answerCommandLine(
            QStringLiteral("ovt-cardserver"), args.request, QString::fromUtf8(kUsage), args.error))
        return *status;
    // Any command other than swipe is serve, because Parse refused all other commands.
    return args.command == QLatin1String("swipe") ? Swipe(args) : Serve(args);
}
