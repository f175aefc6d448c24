/*
 * Shows the station's standard message boxes through QMessageBox, or through a handler installed
 * in their place; without a QApplication the text goes to the Qt warning log instead.
 */
#include "app/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QtGlobal>

namespace app {
namespace {

bool standardDialog(DialogKind kind, const QString& text) {
    // A core or headless application cannot show widgets, so the text is logged and false is
    // returned, the same answer as No.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning("%s", qPrintable(text));
        return false;
    }
    const QString title = QApplication::applicationDisplayName();
    switch (kind) {
    case DialogKind::Error:
        return QMessageBox::critical(nullptr, title, text) == QMessageBox::Ok;
    case DialogKind::Warning:
        return QMessageBox::warning(nullptr, title, text) == QMessageBox::Ok;
    case DialogKind::Confirmation:
        return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    case DialogKind::Information:
        return QMessageBox::information(nullptr, title, text) == QMessageBox::Ok;
    case DialogKind::Plain:
        break;
    }
    // Plain falls through to a box with no icon and a single OK button.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

DialogHandler& currentHandler() {
    static DialogHandler handler;
    return handler;
}

} // namespace

bool showDialog(DialogKind kind, const QString& text) {
    const DialogHandler& handler = currentHandler();
    // An empty handler means none is installed, so the standard boxes are used.
    return handler ? handler(kind, text) : standardDialog(kind, text);
}

DialogHandler setDialogHandler(DialogHandler handler) {
    DialogHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

} // namespace app
