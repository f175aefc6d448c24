#pragma once

#include "floorplan/ChangedTableQuestion.h"
#include "tables/PartyInformation.h"
#include "tables/TableDialogContext.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace floorplan {

// "Party Information": the name, size and note of the party at a table, with the time it sat down, its
// minutes there and the table's station.
class PartyEntry : public QDialog {
    Q_OBJECT
public:
    // Seats a walk-in at the table. Nothing is written unless OK is pressed. A table found closed or taken
    // since it was drawn is redrawn with `redraw` before the host is asked about it.
    static void SeatNewParty(QWidget* owner, const tables::TableDialogContext& context,
                             const QString& tableCode, int minutes, const RedrawTable& redraw);
    // Shows and edits the party seated at the table in row itemNumber; nothing is written unless OK is
    // pressed. minutes is shown as the minutes the party has been seated.
    static void EditParty(QWidget* owner, const tables::TableDialogContext& context, const QString& tableCode,
                          int itemNumber, int minutes);

    // A new party (row number 0) is seated with its table's redraw; an edit seats nobody and redraws nothing.
    PartyEntry(QWidget* owner, const tables::TableDialogContext& context,
               const data::PartyInformationRow& party, const QString& station, int minutes,
               RedrawTable redraw);

    bool OKPressed() const { return m_oKPressed; }
    const data::PartyInformationRow& Party() const { return m_party; }

    QLineEdit* edName;
    QLineEdit* edPartySize;
    QLabel* labTimeSeated;
    QLabel* labMinutes;
    QLabel* labStation;
    QGroupBox* groupNote;
    QPlainTextEdit* edNote;
    ui::Panel* panelButtons;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnCancel;

    void btnOKClick();
    void btnCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    static void Execute(QWidget* owner, const tables::TableDialogContext& context, const QString& tableCode,
                        int itemNumber, int minutes, const RedrawTable& redraw);
    // The on-screen keyboard for the name and the note, the code pad for the size.
    void BindPads();

    tables::PartyInformation m_rules;
    RedrawTable m_redraw;
    data::PartyInformationRow m_read; // as the entry opened with it
    data::PartyInformationRow m_party;
    bool m_newParty;
    bool m_oKPressed = false;
};

} // namespace floorplan
