/*
 * Turns the program's arguments into a StationCommandLine, writes the usage text, and picks the
 * database the station works on from the plain parameters. Parsing never stops at a bad option: it
 * keeps the first error and goes on filling the other fields. Plain words are kept in order as
 * parameters, and GetDatabaseSettingsFromRegistry looks only at the first two of them.
 */
#include "services/StationCommandLine.h"

#include "db/Schema.h"

#include <optional>

namespace services {

StationCommandLine StationCommandLine::parse(const QStringList& arguments) {
    StationCommandLine result;
    const QStringList withValue{QStringLiteral("--data-folder"), QStringLiteral("--server"),
                                QStringLiteral("--fingerprint-reader"), QStringLiteral("--card-server")};
    const QStringList fingerprintReaders{QStringLiteral("none"), QStringLiteral("simulated")};
    // Index 0, the program itself, is skipped.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            result.parameters << arg;
            continue;
        }
        QString name = arg;
        std::optional<QString> value;
        // With "--name=value" the value is taken inline; "--server=" gives an empty value, which
        // is treated as missing.
        if (const int eq = arg.indexOf(QLatin1Char('=')); eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        } else if (withValue.contains(arg) && i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        // --help and --version take no value: "--help=x" falls through and is reported as an
        // unknown option.
        if (name == QLatin1String("--help") && !value) {
            result.help = true;
        } else if (name == QLatin1String("--version") && !value) {
            result.version = true;
        } else if (!withValue.contains(name)) {
            // Only the first error is kept, so the message names the earliest problem in argument
            // order.
            if (result.error.isEmpty())
                result.error = QStringLiteral("unknown option \"%1\"").arg(arg);
        } else if (!value || value->isEmpty()) {
            if (result.error.isEmpty())
                result.error = QStringLiteral("%1 needs a value").arg(name);
        } else if (name == QLatin1String("--data-folder")) {
            result.dataFolder = *value;
        } else if (name == QLatin1String("--fingerprint-reader")) {
            if (fingerprintReaders.contains(*value))
                result.fingerprintReader = *value;
            else if (result.error.isEmpty())
                result.error =
                    QStringLiteral("--fingerprint-reader is none or simulated, not \"%1\"").arg(*value);
        } else if (name == QLatin1String("--server")) {
            result.server = *value;
        } else {
            // The only name left here is --card-server, the last of the four value-taking options.
            result.cardServer = *value;
        }
    }
    return result;
}

QString StationUsage() {
    return QStringLiteral(
        "Usage: station [sample | install [demo]] [--data-folder DIR] [--server HOST[:PORT]]\n"
        "               [--fingerprint-reader none|simulated] [--card-server [HOST:]PORT]\n"
        "       station --help | --version\n"
        "\n"
        "  sample, install demo   work on the sample restaurant (\"OVT Sample\") instead of \"OVT Data\"\n"
        "  --data-folder DIR      the embedded databases in DIR: this computer is the server\n"
        "  --server HOST[:PORT]   the data server at this address (port 22007 when none is given)\n"
        "  --card-server [HOST:]PORT\n"
        "                         the card server behind the payment device (127.0.0.1 when no host is\n"
        "                         given); without it the station has no payment controls\n"
        "  --fingerprint-reader   none (no reader, the default) or simulated (a reader that the command\n"
        "                         ovt-fingerprint works)\n"
        "\n"
        "Without --data-folder or --server the station follows its settings file, then searches the "
        "network.\n");
}

QString GetDatabaseSettingsFromRegistry(const StationCommandLine& commandLine) {
    const QStringList& p = commandLine.parameters;
    // Either "sample" first or "demo" second, as in "install demo", selects the sample database
    // whatever its case; anything else uses the application data.
    if ((p.size() >= 2 && p[1].toLower() == QLatin1String("demo")) ||
        (!p.isEmpty() && p[0].toLower() == QLatin1String("sample")))
        return db::databases::kSample;
    return db::databases::kAppData;
}

} // namespace services
