/*
 * Reads a command line for --help or --version, checks numeric option values against a range, and
 * turns any request other than Run into printed text and an exit status.
 */
#include "core/CommandLineAnswer.h"

#include "core/VersionInfo.h"

#include <QTextStream>

namespace core {

CommandLineRequest helpOrVersionAsked(const QStringList& arguments) {
    // Element 0 is the program's name and is skipped, so only the real arguments are searched.
    const QStringList rest = arguments.mid(1);
    if (rest.contains(QLatin1String("--help")))
        return CommandLineRequest::Help;
    if (rest.contains(QLatin1String("--version")))
        return CommandLineRequest::Version;
    return CommandLineRequest::Run;
}

bool numberIn(const QString& text, int lowest, int highest, int& value) {
    bool ok = false;
    // toInt fails on empty, non-numeric or out-of-int text and then sets value to 0, which the ok
    // test rejects even when 0 lies in range.
    value = text.toInt(&ok);
    return ok && value >= lowest && value <= highest;
}

std::optional<int> answerCommandLine(const QString& program, CommandLineRequest request, const QString& usage,
                                     const QString& error) {
    switch (request) {
    case CommandLineRequest::Help:
        QTextStream(stdout) << usage;
        return 0;
    case CommandLineRequest::Version:
        QTextStream(stdout) << program << ' ' << version::kFileVersion << "\n";
        return 0;
    case CommandLineRequest::Error:
        QTextStream(stderr) << program << ": " << error << "\nTry \"" << program << " --help\".\n";
        return 2;
    case CommandLineRequest::Run:
        break;
    }
    return std::nullopt;
}

} // namespace core
