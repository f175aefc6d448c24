#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts sibling programs without waiting for them.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // False with a text naming the system error when the program could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments, QString* errorText) = 0;
};

class QtProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments, QString* errorText) override;
};

} // namespace platform
