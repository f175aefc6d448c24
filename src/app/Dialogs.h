#pragma once

#include <QString>
#include <functional>

// The standard message boxes of the station (not the large touch box): plain messages, error and warning
// dialogs and the application's default error box. Tests replace the handler to read and answer them.
namespace app {

enum class DialogKind { Plain, Error, Warning, Information, Confirmation };

// Returns true for OK or Yes.
using DialogHandler = std::function<bool(DialogKind kind, const QString& text)>;

bool showDialog(DialogKind kind, const QString& text);

// Installs a handler; returns the one it replaces. An empty handler restores the standard boxes.
DialogHandler setDialogHandler(DialogHandler handler);

} // namespace app
