/*
 * Parses the station's command line into plain parameters and two options, then picks the database
 * from those parameters.
 */
#include "app/StationCommandLine.h"

#include "db/Schema.h"

namespace app {

StationCommandLine StationCommandLine::parse(const QStringList& arguments) {
    StationCommandLine result;
    // Index 0 is the program path, so the scan starts at 1.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            result.parameters << arg;
            continue;
        }
        QString name = arg;
        QString value;
        // "--server=A" splits at the first '='; "--server A" takes the next argument and skips it;
        // a bare "--server" at the end sets an empty value.
        if (const int eq = arg.indexOf(QLatin1Char('=')); eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        } else if (i + 1 < arguments.size() &&
                   (arg == QLatin1String("--data-folder") || arg == QLatin1String("--server"))) {
            value = arguments[++i];
        }
        if (name == QLatin1String("--data-folder"))
            result.dataFolder = value;
        else if (name == QLatin1String("--server"))
            result.server = value;
        // Other "--" options (Qt's own among them) take no part in the database choice.
    }
    return result;
}

QString GetDatabaseSettingsFromRegistry(const StationCommandLine& commandLine) {
    const QStringList& p = commandLine.parameters;
    // "x demo" or a first parameter "sample", in any case, chooses the sample database.
    if ((p.size() >= 2 && p[1].toLower() == QLatin1String("demo")) ||
        (!p.isEmpty() && p[0].toLower() == QLatin1String("sample")))
        return db::databases::kSample;
    return db::databases::kAppData;
}

} // namespace app
