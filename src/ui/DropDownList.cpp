/*
 * Opens the list only when no BeforeDropDown check is set or the check returns true.
 */
#include "ui/DropDownList.h"

namespace ui {

void DropDownList::showPopup() {
    if (!BeforeDropDown || BeforeDropDown())
        QComboBox::showPopup();
}

} // namespace ui
