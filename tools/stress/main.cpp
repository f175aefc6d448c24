#include "StressCommandLine.h"
#include "StressRun.h"
#include "core/VersionInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <memory>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const stress::StressCommandLine options = stress::StressCommandLine::parse(arguments);
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (options.request) {
    case stress::StressCommandLine::Request::Help:
        out << stress::usage();
        return 0;
    case stress::StressCommandLine::Request::Version:
        out << "ovt-stress " << core::version::kFileVersion << "\n";
        return 0;
    case stress::StressCommandLine::Request::Error:
        err << "ovt-stress: " << options.error << "\nTry \"ovt-stress --help\".\n";
        return 2;
    case stress::StressCommandLine::Request::Run:
        break;
    }
    // A station builds the screens' dialogs, never shown; the driver needs no widgets.
    std::unique_ptr<QCoreApplication> application;
    if (options.station)
        application = std::make_unique<QApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    return options.station ? stress::RunStation(options, out, err) : stress::RunStress(options, out, err);
}
