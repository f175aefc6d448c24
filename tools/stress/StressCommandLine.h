#pragma once

#include "core/CommandLineAnswer.h"
#include "db/Connection.h"

#include <QStringList>
#include <optional>

namespace stress {

// The command line of ovt-stress. The driver starts itself once per station with --station I; that run
// acts as station I and reports to the driver on stdout.
struct StressCommandLine {
    using Request = core::CommandLineRequest;

    Request request = Request::Run;
    QString error; // why the command line cannot be run, for stderr

    QString pg;
    QString dataFolder;
    QString database;
    int stations = 0;
    int seconds = 0;
    quint32 seed = 0;
    double rate = 5;            // actions per second of each station
    std::optional<int> station; // this run is one station, numbered from 0

    // arguments[0] is the program. --help and --version anywhere win over everything else.
    static StressCommandLine parse(const QStringList& arguments);

    // The database the stations work on; empty when --pg is not a connection text.
    std::optional<db::ConnectionSettings> settings() const;
    // The arguments that start station `number` with the same options.
    QStringList stationArguments(int number) const;
};

// What --help prints.
QString usage();

} // namespace stress
