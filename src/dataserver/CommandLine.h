#pragma once

#include "core/CommandLineAnswer.h"
#include "dataserver/Responder.h"

#include <QStringList>
#include <optional>

namespace dataserver {

// The command line of ovt-dataserver: a command (init, load or serve) and its options.
struct CommandLine {
    using Request = core::CommandLineRequest;

    Request request = Request::Run;
    QString error; // why the command line cannot be run, for stderr

    QString command;
    QString file;
    QString dataFolder;
    QString pg;
    QString database;
    bool sample = false;
    std::optional<QString> userPassword;   // asked for: --user-password or OVT_USER_PASSWORD
    std::optional<QString> systemPassword; // asked for: --system-password or OVT_SYSTEM_PASSWORD
    ResponderOptions responder;

    // arguments[0] is the program. --help and --version anywhere win over everything else.
    static CommandLine parse(const QStringList& arguments);
};

// What --help prints.
QString usage();

} // namespace dataserver
