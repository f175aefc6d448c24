/*
 * Each factory method of the absent set throws PaymentControlMissing at once, so no control is
 * ever made.
 */
#include "cards/PaymentControl.h"

namespace cards {

std::unique_ptr<PaymentControl> AbsentPaymentControls::CreateReaderControl() {
    throw PaymentControlMissing("no card reader control is installed");
}

std::unique_ptr<PaymentControl> AbsentPaymentControls::CreateEmvControl() {
    throw PaymentControlMissing("no EMV control is installed");
}

} // namespace cards
