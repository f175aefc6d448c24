#pragma once

#include <QComboBox>
#include <functional>

namespace ui {

// A drop-down list that asks before it drops down; a refusal leaves it closed.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<bool()> BeforeDropDown;
    void showPopup() override;
};

} // namespace ui
