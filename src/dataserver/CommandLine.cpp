/*
 * Turns ovt-dataserver's arguments into a CommandLine: defaults come first (the application
 * database, this computer's name, the file version and any passwords in the environment), then a
 * --help or --version anywhere ends parsing, then the command word and its options are read left
 * to right. Each option is checked against the command it belongs to before its value is taken,
 * and the first problem returns a CommandLine marked Error with a message, still holding what was
 * parsed so far. Rules across options, such as needing exactly one of --data-folder and --pg, are
 * checked only after every argument is read.
 */
#include "dataserver/CommandLine.h"

#include "core/VersionInfo.h"
#include "db/Schema.h"

#include <QSysInfo>

namespace dataserver {
namespace {

// Only these three words are accepted as the first argument after the program.
const QStringList kCommands{QStringLiteral("init"), QStringLiteral("load"), QStringLiteral("serve")};

// A port number from `lowest` to 65535.
std::optional<quint16> portOf(const QString& text, int lowest) {
    // For example "22009" gives 22009; "0" passes only when lowest is 0; "70000", "-1" and "abc"
    // give nothing.
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < lowest || port > 65535)
        return std::nullopt;
    return quint16(port);
}

// c is taken by value, so the returned copy carries the fields parsed before the failure along
// with the error.
CommandLine failed(CommandLine c, const QString& error) {
    c.request = CommandLine::Request::Error;
    c.error = error;
    return c;
}

} // namespace

QString usage() {
    return QStringLiteral(
        "Usage:\n"
        "  ovt-dataserver init --data-folder DIR [--sample]\n"
        "  ovt-dataserver init --pg CONNINFO [--sample] [--user-password PW] [--system-password PW]\n"
        "  ovt-dataserver load FILE (--data-folder DIR | --pg CONNINFO) [--database NAME]\n"
        "  ovt-dataserver serve --pg CONNINFO [--name NAME] [--main-port 22007] [--admin-port 22008]\n"
        "      [--server-version TEXT] [--listen 0.0.0.0] [--port 22009] [--reply-port 22010]\n"
        "  ovt-dataserver --help | --version\n"
        "\n"
        "CONNINFO is a PostgreSQL superuser's connection, e.g. \"host=127.0.0.1 port=22007 user=postgres\"; "
        "give\n"
        "the password in PGPASSWORD or a password file (~/.pgpass), not on the command line.\n"
        "init creates the roles \"OVT User\" and \"SUser\" and the databases; a role's password is set only "
        "when\n"
        "the role is new or a password is asked for (--user-password, --system-password, or "
        "OVT_USER_PASSWORD\n"
        "and OVT_SYSTEM_PASSWORD). load puts a restaurant described in JSON into a database (default\n"
        "\"OVT Data\"). serve answers the stations' discovery requests (UDP --port) with this server's name\n"
        "(default the computer's name) and ports, sent to the requester on --reply-port, and stays silent "
        "for\n"
        "programs un-registered by \"UnRegApp\" in \"OVT System Data\". It runs until it is stopped.\n");
}

CommandLine CommandLine::parse(const QStringList& args) {
    CommandLine c;
    c.database = db::databases::kAppData;
    c.responder.name = QSysInfo::machineHostName();
    c.responder.version = QString::fromLatin1(core::version::kFileVersion);
    // Environment passwords are set before the loop, so a --user-password or --system-password on
    // the line replaces them.
    if (qEnvironmentVariableIsSet("OVT_USER_PASSWORD"))
        c.userPassword = qEnvironmentVariable("OVT_USER_PASSWORD");
    if (qEnvironmentVariableIsSet("OVT_SYSTEM_PASSWORD"))
        c.systemPassword = qEnvironmentVariable("OVT_SYSTEM_PASSWORD");
    // Defaults are filled before this, so a help or version answer still carries them.
    c.request = core::helpOrVersionAsked(args);
    if (c.request != Request::Run)
        return c;
    const QStringList rest = args.mid(1);
    if (rest.isEmpty())
        return failed(c, QStringLiteral("a command is needed: init, load or serve"));
    c.command = rest[0];
    if (!kCommands.contains(c.command))
        return failed(c, QStringLiteral("unknown command \"%1\"").arg(c.command));
    const bool serve = c.command == QLatin1String("serve");
    for (int i = 1; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        // A bare word is the FILE of load; a second bare word, or any bare word for init or serve,
        // is an error.
        if (!arg.startsWith(QLatin1String("--"))) {
            if (c.command != QLatin1String("load") || !c.file.isEmpty())
                return failed(c, QStringLiteral("unexpected argument \"%1\"").arg(arg));
            c.file = arg;
            continue;
        }
        // --sample outside init is not taken here and then fails below as an unknown option.
        if (arg == QLatin1String("--sample") && c.command == QLatin1String("init")) {
            c.sample = true;
            continue;
        }
        // Every option listed here takes the next argument as its value; static, so the lists are
        // built once.
        static const QStringList withValue{QStringLiteral("--data-folder"),
                                           QStringLiteral("--pg"),
                                           QStringLiteral("--database"),
                                           QStringLiteral("--user-password"),
                                           QStringLiteral("--system-password"),
                                           QStringLiteral("--name"),
                                           QStringLiteral("--server-version"),
                                           QStringLiteral("--listen"),
                                           QStringLiteral("--main-port"),
                                           QStringLiteral("--admin-port"),
                                           QStringLiteral("--port"),
                                           QStringLiteral("--reply-port")};
        // From --name onwards: the seven responder options, allowed only with serve.
        static const QStringList serveOnly = withValue.mid(5);
        static const QStringList initOnly{QStringLiteral("--user-password"),
                                          QStringLiteral("--system-password")};
        // --data-folder and --pg pass this check for every command; serve with --data-folder is
        // refused only after the loop.
        if (!withValue.contains(arg) || (serveOnly.contains(arg) && !serve) ||
            (initOnly.contains(arg) && c.command != QLatin1String("init")) ||
            (arg == QLatin1String("--database") && c.command != QLatin1String("load")))
            return failed(c, QStringLiteral("unknown option \"%1\" for %2").arg(arg, c.command));
        if (i + 1 >= rest.size())
            return failed(c, QStringLiteral("%1 needs a value").arg(arg));
        // The next argument is taken as the value whatever it looks like, so "--pg --sample" sets
        // pg to "--sample"; a repeated option keeps its last value.
        const QString value = rest[++i];
        if (arg == QLatin1String("--data-folder"))
            c.dataFolder = value;
        else if (arg == QLatin1String("--pg"))
            c.pg = value;
        else if (arg == QLatin1String("--database"))
            c.database = value;
        else if (arg == QLatin1String("--user-password"))
            c.userPassword = value;
        else if (arg == QLatin1String("--system-password"))
            c.systemPassword = value;
        else if (arg == QLatin1String("--name"))
            c.responder.name = value;
        else if (arg == QLatin1String("--server-version"))
            c.responder.version = value;
        else if (arg == QLatin1String("--listen")) {
            // setAddress accepts only an IPv4 or IPv6 address text; a host name is refused.
            if (!c.responder.listenAddress.setAddress(value))
                return failed(c, QStringLiteral("--listen: \"%1\" is not an address").arg(value));
        } else {
            // Only --port may be 0; the main, admin and reply ports start at 1.
            const std::optional<quint16> port = portOf(value, arg == QLatin1String("--port") ? 0 : 1);
            if (!port)
                return failed(c, QStringLiteral("%1: \"%2\" is not a port number").arg(arg, value));
            if (arg == QLatin1String("--main-port"))
                c.responder.mainPort = *port;
            else if (arg == QLatin1String("--admin-port"))
                c.responder.adminPort = *port;
            else if (arg == QLatin1String("--port"))
                c.responder.port = *port;
            else
                c.responder.replyPort = *port;
        }
    }
    if (serve && !c.dataFolder.isEmpty())
        return failed(c,
                      QStringLiteral("serve works with --pg only: a station on embedded databases opens them "
                                     "with its own --data-folder, not over the network"));
    // True when both or neither are given: "init --data-folder x --pg y" and a bare "init" both
    // fail here.
    if (c.dataFolder.isEmpty() == c.pg.isEmpty())
        return failed(c, serve ? QStringLiteral("serve needs --pg")
                               : QStringLiteral("give either --data-folder or --pg"));
    // Checked last, so a missing --data-folder or --pg is reported before a missing FILE.
    if (c.command == QLatin1String("load") && c.file.isEmpty())
        return failed(c, QStringLiteral("load needs the FILE to load"));
    return c;
}

} // namespace dataserver
