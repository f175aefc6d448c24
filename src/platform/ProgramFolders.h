#pragma once

#include <QString>

namespace platform {

// The folder holding the running program (no trailing separator).
QString programFolder();

// A sibling program's path in the program folder (or the given one). Names given with ".exe" drop it on this
// platform.
QString siblingProgram(const QString& windowsFileName, const QString& folder = programFolder());

// The per-user data folder of the program: the user's data folder plus the name of the program's folder.
// Created when missing.
QString programDataFolder();

} // namespace platform
