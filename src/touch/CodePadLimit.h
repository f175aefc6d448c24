#pragma once

class QLineEdit;

namespace touch {

// Lets the edit take from a physical keyboard only what its code pad takes: typed digits, no more of them
// than the pad allows; a phone number also the blanks, brackets and hyphens where the locale's layout puts
// them. What only removes characters always stands, and in a phone number Backspace and Delete take one
// character each, stepping over the marks; the marks go with the last digit. A text the program puts in is
// shown as it is. A phone number is laid out as the pad lays it out when the host leaves the edit.
void TakeOnlyWhatTheCodePadTakes(QLineEdit* edit, bool phoneMode);

// Lays the edit's phone number out as the code pad does (FormatPhone of its digits, which keeps every one of
// them); a text holding letters is no number the pad builds and stays as it is.
void LayOutAsTheCodePad(QLineEdit* edit);

} // namespace touch
