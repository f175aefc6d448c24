#pragma once

#include <QDialog>
#include <memory>

namespace ui {
class RoundedButton;
}

namespace floorplan {

class DiningTableControl;

// The picture of the legend: one sample table with callouts saying what each part of it shows, and the key
// of the status dot's colours.
class TableLegendPicture : public QWidget {
    Q_OBJECT
public:
    explicit TableLegendPicture(QWidget* parent = nullptr);
    ~TableLegendPicture() override;

    DiningTableControl* SampleTable() const { return m_table; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class FixedClock;
    std::unique_ptr<FixedClock> m_clock;
    DiningTableControl* m_table;
};

// "Table Legend": what the floor plan's tables show.
class TableLegendDialog : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* owner);

    explicit TableLegendDialog(QWidget* owner = nullptr);

    TableLegendPicture* imgLegend;
    ui::RoundedButton* btnClose;
};

} // namespace floorplan
