#pragma once

#include <QString>
#include <functional>

// The standard message boxes of the station (not the large touch box): plain messages, error and warning
// dialogs and the application's default error box. The program shows them through the boxes it installs at
// start (ui/MessageBoxes.h); tests replace the handler to read and answer them.
namespace services {

enum class DialogKind { Plain, Error, Warning, Information, Confirmation };

// Returns true for OK or Yes.
using DialogHandler = std::function<bool(DialogKind kind, const QString& text)>;

// Through the handler when one is installed, else the standard boxes; with neither, the text goes to the log
// and the answer is No.
bool showDialog(DialogKind kind, const QString& text);

// Installs a handler; returns the one it replaces. An empty handler restores the standard boxes.
DialogHandler setDialogHandler(DialogHandler handler);

// The program's own boxes, installed once at start.
void setStandardDialogs(DialogHandler boxes);

} // namespace services
