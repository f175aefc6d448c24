#pragma once

#include <QStringList>
#include <optional>

namespace core {

// What a program's command line asks for.
enum class CommandLineRequest { Run, Help, Version, Error };

// Help or Version when --help or --version stands anywhere after the program's name (--help before
// --version), whatever else the line holds; Run otherwise.
CommandLineRequest helpOrVersionAsked(const QStringList& arguments);

// Whether an option's value is a whole number from lowest to highest; value gets the number read.
bool numberIn(const QString& text, int lowest, int highest, int& value);

// The answer every program of the project gives a command line that asks for no run: the usage (Help) or
// its name and version (Version) on stdout with status 0, or the error and a pointer to --help on stderr
// with status 2. Nothing for Run: the program goes on.
std::optional<int> answerCommandLine(const QString& program, CommandLineRequest request, const QString& usage,
                                     const QString& error);

} // namespace core
