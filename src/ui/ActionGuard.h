#pragma once

#include <QString>
#include <exception>
#include <functional>

// The one guard of the station's screens: every place where a widget, a timer or a tap calls into rules or
// data runs through it, so that a failure ends only that action and the screen stays as it was.
namespace ui {

// What the user is told when an edit (nTriedAction 1), a delete (2) or another change of a row of the kind
// sNiceName failed: a large warning when another station holds or changed the row, that the server cannot be
// reached when the connection is lost, else the error's own text in an error box. True when the rows on
// screen must be re-read because another station changed them.
bool TableEditError(int nTriedAction, const QString& sNiceName, const std::exception& e);

// Tells why an action on the niceName ("dining table", "wait list") failed, in the station's words (see
// TableEditError). While one such message is up no other is shown: a timer under it would only fail again.
void ShowActionError(const QString& niceName, const std::exception& e);

// Runs the action; what it throws is told by ShowActionError. False after a failure.
bool Guarded(const QString& niceName, const std::function<void()>& action);

// Runs the action; what it throws goes to `failed` instead of a message. False after a failure.
bool Guarded(const std::function<void()>& action, const std::function<void(const std::exception&)>& failed);

} // namespace ui
