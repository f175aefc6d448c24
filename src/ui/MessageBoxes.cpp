/*
 * Each services::DialogKind maps to a Qt message box titled with the application's display name,
 * its text first passed through MessageLines. useStandardMessageBoxes hands standardDialog to
 * services::setStandardDialogs, and from then on the dialogs behind services::showDialog look this
 * way.
 */
#include "ui/MessageBoxes.h"

#include "services/UserMessages.h"
#include "ui/MessageLines.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {
namespace {

using services::DialogKind;

// Returns true only when the box closes on Ok, or on Yes for a confirmation; a confirmation
// answered No gives false.
bool standardDialog(DialogKind kind, const QString& message) {
    const QString text = MessageLines(message);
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
    // Plain, and any kind the switch does not list, ends up in an Ok-only box with no icon.
    case DialogKind::Plain:
        break;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

} // namespace

void useStandardMessageBoxes() {
    services::setStandardDialogs(standardDialog);
}

} // namespace ui
