#pragma once

#include <QDialog>
#include <optional>

class QLabel;

namespace ui {
class RoundedButton;
}

namespace touch {

// "Access Denied": the signed-in user may not do an operation; the user gives up with OK, or a manager
// identifies on the number pad and authorises it when the manager's group may do it.
class ManagerOverride : public QDialog {
    Q_OBJECT
public:
    // True when a manager authorised the operation: managerName then holds the manager's name followed by "
    // (", the code and ")", and managerID the code. On false both are empty. groupList is handed to the
    // manager test (it matters only for the group-list operation).
    static bool Execute(QWidget* owner, int operation, QString& managerID, QString& managerName,
                        const QString& groupList);

    ManagerOverride(QWidget* owner, int operation, const QString& groupList);

    // Shows the dialog modally (it hides itself while the number pad is open); true when a manager
    // authorised the operation.
    bool ShowModal();
    // The manager's name followed by " (", the code and ")".
    QString ManagerNameWithID() const { return FManagerNameWithID; }

    QLabel* labAccessDenied;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnOverride;

    void btnOKClick();
    void btnOverrideClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int FOperation;
    QString FGroupList;
    bool FDoOverride = false;
    QString FManagerNameWithID;
};

// The manager's code in a name made by the override state: the text inside the last parentheses (the
// name itself may hold some), or everything after the "(" when no ")" follows. None when there is no "("
// after the first character.
std::optional<QString> ManagerIDOf(const QString& managerNameWithID);

} // namespace touch
