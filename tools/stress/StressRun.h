#pragma once

#include "StressCommandLine.h"

#include <QTextStream>

namespace stress {

// One station of the run: acts until its time is up, then writes its results on `out`. 0, or 1 when it could
// not begin (the reason on `err`).
int RunStation(const StressCommandLine& options, QTextStream& out, QTextStream& err);

// The driver: starts the stations, gathers their results, checks the data and prints the report on `out`.
// 0 when no check found a violation and no station met an error, else 1.
int RunStress(const StressCommandLine& options, QTextStream& out, QTextStream& err);

} // namespace stress
