#pragma once

#include <functional>

class QWidget;

namespace station {

class MainMenu;

// For the start-up benchmark (bench/StartUpBench.cpp); without OVT_STARTUP_PROBE in the environment it does
// nothing. With it, once the main menu has been painted the program writes "main menu shown" on stdout and
// ends. With the value "floorplan" it opens the floor plan instead of the sign-in and, once that has been
// painted, writes "floor plan shown, resident KiB R, peak KiB P" and ends.
void WatchStartUp(MainMenu& menu, const std::function<void(QWidget* owner)>& openFloorPlan);

} // namespace station
