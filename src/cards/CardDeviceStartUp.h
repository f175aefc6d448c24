#pragma once

#include <QString>

namespace cards {

class CardServices;

// The start-up hand-off: selects the workstation's reader (and its EMV device when the workstation is EMV
// compatible), sets the devices up and tells the user what went wrong. True when the devices are in use.
// The message the set-up built is logged either way; when the controls cannot be made it is empty, and the
// log alone gives the reason.
bool InitializeCreditCardDevice(CardServices& service, const QString& deviceName,
                                const QString& emvDeviceName, bool showMessages, bool emvCompatible);

} // namespace cards
