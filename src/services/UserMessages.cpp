/*
 * Keeps two dialog callbacks, a replaceable handler and the program's standard boxes, in
 * function-local statics, and showDialog tries them in that order before falling back to a log
 * warning and a No.
 */
#include "services/UserMessages.h"

#include <QtGlobal>

namespace services {
namespace {

DialogHandler& currentHandler() {
    static DialogHandler handler;
    return handler;
}

DialogHandler& standardDialogs() {
    static DialogHandler boxes;
    return boxes;
}

} // namespace

bool showDialog(DialogKind kind, const QString& text) {
    if (const DialogHandler& handler = currentHandler())
        return handler(kind, text);
    if (const DialogHandler& boxes = standardDialogs())
        return boxes(kind, text);
    qWarning("%s", qPrintable(text));
    return false;
}

DialogHandler setDialogHandler(DialogHandler handler) {
    // The old handler is moved out before the new one is stored, so the caller gets it back
    // intact.
    DialogHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

void setStandardDialogs(DialogHandler boxes) {
    standardDialogs() = std::move(boxes);
}

} // namespace services
