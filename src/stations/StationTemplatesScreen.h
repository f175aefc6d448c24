#pragma once

#include "stations/StationTemplateRules.h"
#include "tables/TableDialogContext.h"

#include <QDialog>

class QTableWidget;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace stations {

// "Server Station Templates": the saved station layouts by name, saved over or under a new name, deleted, or
// chosen to be applied (which the floor plan does).
class StationTemplatesScreen : public QDialog {
    Q_OBJECT
public:
    // The name of the template chosen for applying, as stored; empty when the screen closed without one.
    static QString Execute(QWidget* owner, const tables::TableDialogContext& context);

    StationTemplatesScreen(QWidget* owner, const tables::TableDialogContext& context);

    QString TemplateName() const { return m_templateName; }
    const std::vector<QString>& Listed() const { return m_names; }
    // The name of the current row; empty when the list is empty.
    QString CurrentName() const;

    QTableWidget* gridTemplates;
    ui::Panel* panelButtons;
    ui::RoundedButton* btnLoad;
    ui::RoundedButton* btnSave;
    ui::RoundedButton* btnSaveAs;
    ui::RoundedButton* btnDelete;
    ui::RoundedButton* btnClose;

    void btnLoadClick();
    void btnSaveClick();
    void btnSaveAsClick();
    void btnDeleteClick();
    void btnCloseClick();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the names again; the row of `current` becomes current, else the first.
    void OpenTemplateList(const QString& current = {});

    StationTemplateRules m_rules;
    std::vector<QString> m_names;
    QString m_templateName;
};

} // namespace stations
