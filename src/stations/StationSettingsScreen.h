#pragma once

#include "stations/StationSettings.h"

#include <QDialog>

class QTableWidget;

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace stations {

// "Server Station Settings": the server stations with their servers and the time a party last sat at one of
// their tables. From it a station's server is changed, every table of a station opened or closed, a station
// chosen whose tables the floor plan then adds to it, and the station templates reached.
class StationSettingsScreen : public QDialog {
    Q_OBJECT
public:
    // Shows the screen, on the station lastStation in number order when it is 1 or more. Returns the station
    // chosen with "Add Tables to Station", else 0; templateName gets the template chosen for applying, and is
    // left as it was when none was.
    static int Execute(QWidget* owner, const StationSettingsContext& context, int lastStation,
                       QString& templateName);

    StationSettingsScreen(QWidget* owner, const StationSettingsContext& context, int lastStation);

    bool HasStations() const { return !m_stations.empty(); }
    int StationNumber() const { return m_stationNumber; }
    QString TemplateName() const { return m_templateName; }
    StationOrder Order() const { return m_order; }
    const std::vector<data::ServerStationRow>& Listed() const { return m_stations; }
    // The station of the selected row; nothing when the list is empty.
    const data::ServerStationRow* CurrentStation() const;

    QTableWidget* gridServerStation;
    ui::Panel* panelButtons;
    ui::RoundedButton* btnChangeServer;
    ui::RoundedButton* btnAddTables;
    ui::RoundedButton* btnOpenTables;
    ui::RoundedButton* btnCloseTables;
    ui::RoundedButton* btnTemplates;
    ui::RoundedButton* btnClose;

    // A tap on a column's title: the list in that column's order.
    void gridServerStationTitleClick(int column);
    void btnChangeServerClick();
    void btnAddTablesClick();
    void btnOpenTablesClick();
    void btnCloseTablesClick();
    void btnTemplatesClick();
    void btnCloseClick();

public slots:
    void done(int result) override;

private:
    // Reads the stations again and shows them in the order in force, the station of that number selected.
    void ReadStations(int currentNumber);
    void ShowStations(int currentNumber);
    void PaintRow(int row);
    void OpenOrCloseTables(bool open);

    StationSettingsContext m_context;
    std::vector<data::ServerStationRow> m_stations;
    StationOrder m_order = StationOrder::Description;
    int m_currentRow = -1;
    int m_stationNumber = 0;
    QString m_templateName;
};

} // namespace stations
