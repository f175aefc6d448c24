/*
 * Turns exceptions thrown by screen actions into messages for the user. Guarded runs an action and
 * hands any std::exception to a failure callback. The default callback is ShowActionError, which
 * lets only one message up at a time and passes the error on to TableEditError. TableEditError
 * picks the message from the database error kind and tells its caller whether the rows on screen
 * must be re-read.
 */
#include "ui/ActionGuard.h"

#include "db/DbError.h"
#include "services/UserMessages.h"
#include "ui/BigMessage.h"

#include <QScopeGuard>

namespace ui {
namespace {

QString errorText(const std::exception& e) {
    // A database error supplies its own text; any other exception gives its what() string.
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e))
        return dbError->text();
    return QString::fromStdString(e.what());
}

} // namespace

bool TableEditError(int nTriedAction, const QString& sNiceName, const std::exception& e) {
    // ShowActionError passes 0, so its messages read "do something with".
    const QString verb = nTriedAction == 1   ? QStringLiteral("edit")
                         : nTriedAction == 2 ? QStringLiteral("delete")
                                             : QStringLiteral("do something with");
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    // A non-database exception counts as Other and falls through to the generic error box.
    const db::DbErrorKind kind = dbError ? dbError->kind() : db::DbErrorKind::Other;
    if (kind == db::DbErrorKind::Locked) {
        BigMessageDlg(nullptr,
                      QStringLiteral("The ") + sNiceName + QStringLiteral(" you are trying to ") + verb +
                          QStringLiteral(" is currently in use by another user.\r\r"),
                      bmWarning);
        return false;
    }
    if (kind == db::DbErrorKind::Conflict) {
        BigMessageDlg(
            nullptr,
            QStringLiteral("Another station changed this table at the same moment. Please try again."),
            bmWarning);
        // True because the change collided with another station's, so the rows on screen are
        // stale.
        return true;
    }
    if (kind == db::DbErrorKind::ConnectionLost) {
        // The engine's own words ("terminating connection due to administrator command") tell a host nothing.
        services::showDialog(services::DialogKind::Error,
                             QStringLiteral("The server cannot be reached, so the ") + sNiceName +
                                 QStringLiteral(" could not be read or saved.\r\rThe station tries "
                                                "again at the next action."));
        return false;
    }
    if (kind == db::DbErrorKind::ChangedByAnotherStation) {
        BigMessageDlg(nullptr,
                      QStringLiteral("The ") + sNiceName + QStringLiteral(" you are trying to ") + verb +
                          QStringLiteral(" was deleted (or changed) by another user."),
                      bmWarning);
        return true;
    }
    services::showDialog(services::DialogKind::Error, errorText(e));
    return false;
}

void ShowActionError(const QString& niceName, const std::exception& e) {
    // This flag is shared by every caller. The dialogs are modal, so a timer firing under an open
    // message re-enters here and is dropped.
    static bool showing = false;
    if (showing)
        return;
    showing = true;
    // Clears the flag however TableEditError ends, including when it throws.
    const auto shown = qScopeGuard([] { showing = false; });
    TableEditError(0, niceName, e);
}

bool Guarded(const QString& niceName, const std::function<void()>& action) {
    // niceName is captured by reference; this holds because the callback runs before this call
    // returns.
    return Guarded(action, [&niceName](const std::exception& e) { ShowActionError(niceName, e); });
}

bool Guarded(const std::function<void()>& action, const std::function<void(const std::exception&)>& failed) {
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        failed(e);
        return false;
    }
}

} // namespace ui
