/*
 * Starts a program detached through QProcess; on failure it gives false and, when the caller
 * passes a pointer, the process's error text.
 */
#include "platform/ProcessLauncher.h"

#include <QProcess>

namespace platform {

bool QtProcessLauncher::startDetached(const QString& program, const QStringList& arguments,
                                      QString* errorText) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached())
        return true;
    if (errorText)
        *errorText = process.errorString();
    return false;
}

} // namespace platform
