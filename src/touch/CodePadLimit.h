#pragma once

class QLineEdit;

namespace touch {

// Lets the edit take from a physical keyboard only what its code pad takes: digits, no more of them than
// the pad allows. A phone number keeps the blanks, brackets and hyphens the locale's layout puts in. A text
// the program puts in is shown as it is.
void TakeOnlyWhatTheCodePadTakes(QLineEdit* edit, bool phoneMode);

} // namespace touch
