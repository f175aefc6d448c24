// The stand-in card server of the station's payment controls.
//
//   ovt-cardserver [serve] [--listen ADDRESS] [--port N] [--swipe-timeout SECONDS]
//       answers the station's controls (default 127.0.0.1:22031); start the station with
//       --card-server 127.0.0.1:N to use it.
//   ovt-cardserver swipe TRACK [--host ADDRESS] [--port N] [--wait SECONDS]
//       swipes a card (or types a number) for the read that waits on the device, waiting up to
//       SECONDS (default 30) for one to start, e.g.  ovt-cardserver swipe ';1234567=8901?'
#include "CardServer.h"

#include "cards/CardServerProtocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTcpSocket>
#include <QTextStream>

namespace {

using namespace cards::cardserver;

int serve(const QCommandLineParser& options) {
    cardserver::CardServer server;
    server.setSwipeTimeout(options.value(QStringLiteral("swipe-timeout")).toInt() * 1000);
    const QHostAddress address(options.value(QStringLiteral("listen")));
    const quint16 port = static_cast<quint16>(options.value(QStringLiteral("port")).toUInt());
    QTextStream out(stdout);
    QObject::connect(&server, &cardserver::CardServer::logLine,
                     [&out](const QString& line) { out << line << Qt::endl; });
    if (address.isNull() || !server.listen(address, port)) {
        QTextStream(stderr) << "Cannot listen on " << options.value(QStringLiteral("listen")) << ':' << port
                            << ": " << server.errorString() << Qt::endl;
        return 1;
    }
    out << "Card server listening on " << address.toString() << ':' << server.port() << Qt::endl;
    return QCoreApplication::exec();
}

int swipe(const QCommandLineParser& options, const QString& track) {
    const int waitSeconds = options.value(QStringLiteral("wait")).toInt();
    QTcpSocket socket;
    socket.connectToHost(options.value(QStringLiteral("host")),
                         static_cast<quint16>(options.value(QStringLiteral("port")).toUInt()));
    QTextStream err(stderr);
    if (!socket.waitForConnected(5000)) {
        err << "No card server answers: " << socket.errorString() << Qt::endl;
        return 1;
    }
    socket.write(encodeRequest({kSwipe, QString::number(waitSeconds), track}));
    QByteArray buffer;
    QString reply;
    while (socket.waitForReadyRead((waitSeconds + 5) * 1000)) {
        buffer += socket.readAll();
        const Frame frame = takeReply(buffer, reply);
        if (frame == Frame::Garbage)
            break;
        if (frame == Frame::Whole) {
            QTextStream(stdout) << reply << Qt::endl;
            return reply == QLatin1String("Swiped") ? 0 : 2;
        }
    }
    err << "The card server did not answer" << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Stand-in card server of the station's payment controls"));
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("command"),
                                  QStringLiteral("serve (default) or swipe TRACK"));
    options.addOption({QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                       QStringLiteral("address"), QStringLiteral("127.0.0.1")});
    options.addOption({QStringLiteral("host"), QStringLiteral("Card server to swipe at."),
                       QStringLiteral("address"), QStringLiteral("127.0.0.1")});
    options.addOption({QStringLiteral("port"), QStringLiteral("Port of the card server."),
                       QStringLiteral("port"), QString::number(kDefaultPort)});
    options.addOption({QStringLiteral("swipe-timeout"),
                       QStringLiteral("Seconds a card read waits for a swipe."), QStringLiteral("seconds"),
                       QStringLiteral("20")});
    options.addOption({QStringLiteral("wait"), QStringLiteral("Seconds a swipe waits for a card read."),
                       QStringLiteral("seconds"), QStringLiteral("30")});
    options.process(application);
    const QStringList arguments = options.positionalArguments();
    const QString command = arguments.value(0, QStringLiteral("serve"));
    if (command == QLatin1String("serve"))
        return serve(options);
    if (command == QLatin1String("swipe") && arguments.size() == 2)
        return swipe(options, arguments[1]);
    options.showHelp(1);
}
