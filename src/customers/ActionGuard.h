#pragma once

#include <functional>

namespace customers {

// Runs what a tap, a key or a timer asked for. A database error, a lost caller-ID connection or any other
// failure ends the action with the station's own message; the screen stays. False when it failed.
bool Guarded(const std::function<void()>& action);

} // namespace customers
