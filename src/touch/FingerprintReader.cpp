/*
 * Keeps the fingerprint reader the pads use: a static pointer that is null until
 * SetFingerprintReader installs one, and a static absent reader returned whenever it is null.
 */
#include "touch/FingerprintReader.h"

namespace touch {
namespace {

AbsentFingerprintReader& absentReader() {
    static AbsentFingerprintReader reader;
    return reader;
}

FingerprintReader*& installedReader() {
    static FingerprintReader* reader = nullptr;
    return reader;
}

} // namespace

FingerprintReader& CurrentFingerprintReader() {
    FingerprintReader* reader = installedReader();
    return reader ? *reader : absentReader();
}

FingerprintReader* SetFingerprintReader(FingerprintReader* reader) {
    FingerprintReader* previous = installedReader();
    installedReader() = reader;
    return previous;
}

} // namespace touch
