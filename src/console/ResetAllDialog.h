#pragma once

#include <QDialog>

namespace ui {
class RoundedButton;
}

namespace console {

// What the confirmation of "Reset All Tables" ended with.
enum class ResetAllAnswer { Yes, No };

// "Confirmation": what the reset of all tables does, and Yes or No.
class ResetAllDialog : public QDialog {
    Q_OBJECT
public:
    // No also when the dialog is closed any other way.
    static ResetAllAnswer Execute(QWidget* owner);

    explicit ResetAllDialog(QWidget* owner);

    ui::RoundedButton* sbOK;
    ui::RoundedButton* sbCancel;
};

} // namespace console
