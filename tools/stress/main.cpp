/*
 * Parses the command line, answers requests and errors, then builds the Qt application that the
 * chosen mode needs and runs either one station or the stress driver.
 */
#include "StressCommandLine.h"
#include "StressRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <memory>

int main(int argc, char** argv) {
    QStringList arguments;
    // Arguments are read before any application object exists, so they are converted here with the
    // local 8-bit encoding.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const stress::StressCommandLine options = stress::StressCommandLine::parse(arguments);
    // A returned code means the command line was answered or rejected, so the tool exits before
    // creating any application.
    if (const std::optional<int> answered = core::answerCommandLine(
            QStringLiteral("ovt-stress"), options.request, stress::usage(), options.error))
        return *answered;
    QTextStream out(stdout);
    QTextStream err(stderr);
    // A station builds the screens' dialogs, never shown; the driver needs no widgets.
    std::unique_ptr<QCoreApplication> application;
    if (options.station)
        application = std::make_unique<QApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    return options.station ? stress::RunStation(options, out, err) : stress::RunStress(options, out, err);
}
