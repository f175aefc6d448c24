#pragma once

#include <QDialog>
#include <memory>

namespace ui {
class RoundedButton;
}

namespace floorplan {

class TDiningTable;

// The picture of the legend: one sample table with callouts saying what each part of it shows, and the key
// of the status dot's colours.
class TDiningTableLegendPicture : public QWidget {
    Q_OBJECT
public:
    explicit TDiningTableLegendPicture(QWidget* parent = nullptr);
    ~TDiningTableLegendPicture() override;

    TDiningTable* SampleTable() const { return m_table; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class FixedClock;
    std::unique_ptr<FixedClock> m_clock;
    TDiningTable* m_table;
};

// "Table Legend": what the floor plan's tables show.
class TformDiningTableLegend : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* owner);

    explicit TformDiningTableLegend(QWidget* owner = nullptr);

    TDiningTableLegendPicture* imgLegend;
    ui::RoundedButton* btnClose;
};

} // namespace floorplan
