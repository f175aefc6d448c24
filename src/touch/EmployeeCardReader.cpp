/*
 * Keeps the reader the pads use: a static pointer that is null until SetEmployeeCardReader
 * installs one, and a static absent reader returned whenever that pointer is null.
 */
#include "touch/EmployeeCardReader.h"

namespace touch {
namespace {

AbsentEmployeeCardReader& absentReader() {
    static AbsentEmployeeCardReader reader;
    return reader;
}

EmployeeCardReader*& installedReader() {
    static EmployeeCardReader* reader = nullptr;
    return reader;
}

} // namespace

EmployeeCardReader& CurrentEmployeeCardReader() {
    EmployeeCardReader* reader = installedReader();
    return reader ? *reader : absentReader();
}

EmployeeCardReader* SetEmployeeCardReader(EmployeeCardReader* reader) {
    EmployeeCardReader* previous = installedReader();
    installedReader() = reader;
    return previous;
}

} // namespace touch
