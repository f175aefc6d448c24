#pragma once

#include <QString>
#include <QStringList>

namespace services {

// The station's command line. Options beginning with "--" are taken out first, so that the remaining
// parameters keep their places ("sample", "install demo").
struct StationCommandLine {
    QStringList parameters; // the program name excluded
    QString dataFolder;     // --data-folder DIR: the embedded databases in DIR
    QString server;         // --server HOST[:PORT]: a data server at a fixed address
    QString cardServer;     // --card-server [HOST:]PORT: the card server behind the payment device
    QString fingerprintReader = QStringLiteral("none"); // --fingerprint-reader none|simulated
    bool help = false;                                  // --help, anywhere
    bool version = false;                               // --version, anywhere
    QString error; // an unknown option or one without its value, for stderr

    static StationCommandLine parse(const QStringList& arguments); // arguments[0] is the program
};

// What --help prints.
QString StationUsage();

// The remote application database the command line chooses: "OVT Sample" for a first parameter "sample" or
// a second parameter "demo" (any case), otherwise "OVT Data".
QString GetDatabaseSettingsFromRegistry(const StationCommandLine& commandLine);

} // namespace services
