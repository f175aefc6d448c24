#pragma once

#include "data/Staff.h"
#include "db/Connection.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

namespace platform {
class RegistryKey;
}

namespace ui {
class RoundedButton;
}

namespace stations {

// "Select Staff Member": the staff who have not left, of one department or of all, with OK, Cancel and None.
// The department chosen last is kept in the workstation's registry.
class StaffPicker : public QDialog {
    Q_OBJECT
public:
    // Opens on the member of staffCode. Returns the code picked, kNoServerCode for None, or empty for Cancel
    // (and for OK on an empty list); on OK and None staffName gets the name picked ("Not Assigned" for None).
    static QString Execute(QWidget* owner, db::Connection& connection, const QString& registryFile,
                           const QString& staffCode, QString& staffName);

    StaffPicker(QWidget* owner, db::Connection& connection, const QString& registryFile);

    // Lists the staff of the department chosen and makes the member of the code current when listed.
    void Open(const QString& staffCode);
    // The staff of the department chosen: all of them for "All" or when none is chosen.
    void SetQueryList();

    bool OKPressed() const { return m_oKPressed; }
    QString Staff() const { return m_staff; }
    QString StaffName() const { return m_staffName; }
    const std::vector<data::StaffPickRow>& Listed() const { return m_listed; }

    QLabel* labDepartment;
    QComboBox* cbDepartment;
    QTableWidget* gridStaff;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;
    ui::RoundedButton* btnNone;

    void btnOKClick();
    void btnCancelClick();
    void btnNoneClick();

private:
    db::Connection& m_connection;
    QString m_registryFile;
    std::vector<data::StaffPickRow> m_listed;
    bool m_oKPressed = false;
    QString m_staff;
    QString m_staffName;
};

// The department saved when the picker last closed with OK, as an index of the picker's list ("All" first,
// then the departments): 0 for none saved or one no longer listed; nothing (no department chosen) when the
// key is missing.
std::optional<int> GetDepartmentFromRegistry(platform::RegistryKey& registry, const QStringList& items);
// Saves the department shown, making the key when missing.
void SetDepartmentToRegistry(platform::RegistryKey& registry, const QString& department);

} // namespace stations
