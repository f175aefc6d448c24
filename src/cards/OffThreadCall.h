#pragma once

#include <functional>

namespace cards {

// Runs the work on a thread of its own and waits for it while the calling thread keeps handling its events,
// so that a window stays live (its Cancel button among them) while a payment control blocks. Synchronous for
// the caller; an exception of the work is thrown here.
void callOffThread(const std::function<void()>& work);

} // namespace cards
