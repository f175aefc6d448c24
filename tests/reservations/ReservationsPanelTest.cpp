#include "reservations/ReservationsPanel.h"
#include "reservations/DayPicker.h"
#include "reservations/ReservationPlanner.h"
#include "services/LocaleFormats.h"
#include "support/BigMessageRecorder.h"
#include "support/QtPrinters.h"
#include "support/ReservationFixture.h"
#include "support/Snapshots.h"
#include "touch/TouchKey.h"
#include "ui/TouchScrollBars.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPaintEngine>
#include <QScrollBar>
#include <QTest>
#include <climits>
#include <map>

using namespace reservations;
using floorplan::FloorPlanOpening;
using reservationtest::At;
using reservationtest::kToday;

namespace {

// The reservations half on its own, 708 x 600, over an evening of rows of an hour from 16:00 to 22:00, with
// the dialogs answered by the test.
class ReservationsPanelTest : public reservationtest::ReservationTest {
protected:
    void SetUp() override {
        ReservationTest::SetUp();
        if (IsSkipped())
            return;
        services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
        WriteFirstRunOpeningHours(conn());
        dialogs.ActionMenu = [this](int number, QPoint at) {
            menus << number;
            menuPoints << at;
            return menuChoices.isEmpty() ? ActionMenuChoice::Close : menuChoices.takeFirst();
        };
        dialogs.PickList = [](const std::vector<data::PickListRow>&, QPoint) { return 0; };
        dialogs.LocateParty = [](QPoint) { return false; };
        dialogs.ReservationEntry = [this](int& number, const QDateTime& start, int slot) {
            entries << std::tuple(number, start, slot);
            number = AddReservation({.name = QStringLiteral("Walk Up"), .start = start, .slot = slot});
            return true;
        };
        dialogs.DateTimePicker = [](QDateTime& t) {
            t = At(20, 0, 1);
            return true;
        };
        dialogs.FloorPlan = [this](FloorPlanOpening opening, int number) {
            floorPlans << std::pair(opening, number);
        };
    }

    std::unique_ptr<ReservationsPanel> Show(const PlannerOptions& options = {}) {
        auto panel = std::make_unique<ReservationsPanel>(nullptr, conn(), clock, options, dialogs);
        panel->resize(708, 600);
        panel->show();
        panel->ChangeDays();
        return panel;
    }
    // A tap in the middle of the cell of the slot (0-based) at the row of the day.
    static QPoint Tap(ReservationsPanel& panel, int slot, int row) {
        const QPoint at(kSidebarWidth + slot * kPositionWidth + kPositionWidth / 2 -
                            panel.DBPlanner->horizontalScrollBar()->value(),
                        (row - panel.DBPlanner->TopRow()) * kRowHeight + kRowHeight / 2);
        QTest::mouseClick(panel.DBPlanner->viewport(), Qt::LeftButton, {}, at);
        return at;
    }

    PlannerDialogs dialogs;
    QList<int> menus;
    QList<QPoint> menuPoints;
    QList<ActionMenuChoice> menuChoices;
    QList<std::tuple<int, QDateTime, int>> entries;
    QList<std::pair<FloorPlanOpening, int>> floorPlans;
    testsupport::BigMessageRecorder messages;
};

// What a widget draws as text: a paint device that keeps each run of text where it goes and draws nothing.
class DrawnText : public QPaintDevice {
public:
    explicit DrawnText(const QSize& size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

    // The lines drawn within the rectangle, top to bottom, with plain blanks and no blank at either end.
    QStringList LinesWithin(const QRect& rect) const {
        std::map<std::pair<int, int>, QString> runs; // by baseline, then from the left
        for (const auto& [at, text] : m_engine.runs)
            if (rect.contains(at.toPoint()))
                runs[{qRound(at.y()), qRound(at.x())}] += text;
        std::map<int, QString> lines;
        for (const auto& [at, text] : runs)
            lines[at.first] += text;
        QStringList result;
        for (auto [y, line] : lines)
            result << line.replace(QChar::Nbsp, QLatin1Char(' ')).trimmed();
        return result;
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawTextItem(const QPointF& at, const QTextItem& text) override {
            runs.emplace_back(m_transform.map(at), text.text());
        }
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

        std::vector<std::pair<QPointF, QString>> runs;

    private:
        QTransform m_transform;
    };

    QSize m_size;
    mutable Engine m_engine;
};

// A long name wraps at its blanks, but never within the brackets of the party size.
TEST_P(ReservationsPanelTest, AnItemsTextWrapsWithThePartySizeWholeOnItsLastLine) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the drawing is the same on both engines";
    const struct {
        const char* name;
        int size;
        bool confirmed;
    } parties[] = {{"Lakeside Dental Office", 8, true},
                   {"Northside Book Club", 12, false},
                   {"Thomas Patterson", 12, true}};
    for (int slot = 0; slot < 3; ++slot)
        AddReservation({.name = QString::fromLatin1(parties[slot].name),
                        .slot = slot,
                        .size = parties[slot].size,
                        .confirmed = parties[slot].confirmed});
    auto panel = Show();
    ReservationPlanner& planner = *panel->DBPlanner;
    DrawnText drawn(planner.viewport()->size());
    planner.viewport()->render(&drawn);

    ASSERT_EQ(planner.Items().size(), 3u);
    for (const PlannerItem& item : planner.Items()) {
        const QStringList lines = drawn.LinesWithin(ItemRect(item, planner.Grid()));
        EXPECT_GT(lines.size(), 1) << item.text.toStdString();
        EXPECT_EQ(lines.join(QLatin1Char(' ')), item.text.trimmed()); // broken at blanks only
        EXPECT_TRUE(lines.last().endsWith(QStringLiteral("( %1 )").arg(parties[item.slot].size)))
            << lines.join(u'|').toStdString();
    }
    testsupport::SaveSnapshot(panel->grab(), QStringLiteral("planner_long_names"));
}

// A reservation made by a tap on a cell, moved to tomorrow from its menu, then seated from tomorrow's
// planner.
TEST_P(ReservationsPanelTest, MadeOnACellMovedToTomorrowAndSeated) {
    auto panel = Show();
    EXPECT_EQ(panel->labOnDate->text(), QStringLiteral("Saturday"));
    EXPECT_TRUE(panel->Day().IsToday());

    Tap(*panel, 2, 21);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0], std::tuple(0, At(21, 0), 2));
    ASSERT_EQ(panel->DBPlanner->Items().size(), 1u); // the day was read again
    const int party = panel->DBPlanner->Items()[0].number;

    menuChoices << ActionMenuChoice::Move;
    Tap(*panel, 2, 21);
    EXPECT_EQ(menus, QList<int>{party});
    EXPECT_EQ(panel->datepickerOnDate->Date(), kToday.addDays(1));
    EXPECT_EQ(panel->labOnDate->text(), QStringLiteral("Sunday"));
    EXPECT_FALSE(panel->Day().IsToday());
    ASSERT_EQ(panel->DBPlanner->Items().size(), 1u);
    EXPECT_EQ(panel->DBPlanner->Items()[0].slot, 2);
    EXPECT_EQ(panel->DBPlanner->Items()[0].rows, (ItemRows{20, 22}));

    bool waitListChanged = false;
    panel->OnWaitListChanged = [&] { waitListChanged = true; };
    menuChoices << ActionMenuChoice::Seat;
    Tap(*panel, 2, 20);
    EXPECT_EQ(floorPlans,
              (QList<std::pair<FloorPlanOpening, int>>{{FloorPlanOpening::SeatReservation, party}}));
    EXPECT_TRUE(waitListChanged);

    // Taps on the time column, below the day and right of the slots do nothing.
    QTest::mouseClick(panel->DBPlanner->viewport(), Qt::LeftButton, {}, QPoint(30, 20));
    QTest::mouseClick(panel->DBPlanner->viewport(), Qt::LeftButton, {},
                      QPoint(kSidebarWidth + 4 * kPositionWidth + 20, 20));
    EXPECT_EQ(entries.size(), 1);
    EXPECT_EQ(menus.size(), 2);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(u'|').toStdString();

    panel->btnTodayClick();
    EXPECT_EQ(panel->datepickerOnDate->Date(), kToday);
    EXPECT_TRUE(panel->DBPlanner->Items().empty());
}

TEST_P(ReservationsPanelTest, TheArrowsAndTheCalendarChangeTheDay) {
    AddReservation({.name = QStringLiteral("Yesterday"), .start = At(19, 0, -1)});
    auto panel = Show();
    QTest::mouseClick(panel->btnYesterdayArrow, Qt::LeftButton);
    EXPECT_EQ(panel->labOnDate->text(), QStringLiteral("Friday"));
    ASSERT_EQ(panel->DBPlanner->Items().size(), 1u);
    QTest::mouseClick(panel->btnTomorrowArrow, Qt::LeftButton);
    QTest::mouseClick(panel->btnTomorrowArrow, Qt::LeftButton);
    EXPECT_EQ(panel->datepickerOnDate->Date(), kToday.addDays(1));

    QTest::mouseClick(panel->datepickerOnDate, Qt::LeftButton);
    auto* calendar = panel->datepickerOnDate->findChild<QCalendarWidget*>();
    ASSERT_TRUE(calendar && calendar->isVisible());
    emit calendar->clicked(kToday.addDays(-1));
    EXPECT_EQ(panel->datepickerOnDate->Date(), kToday.addDays(-1));
    EXPECT_EQ(panel->DBPlanner->Items().size(), 1u);
}

// Ten slots on the planner of a 1024 x 768 screen: the last four lie beyond its width until it is scrolled
// sideways, and then a tap finds the reservation of the tenth, with its menu beside the finger.
TEST_P(ReservationsPanelTest, SlotsBeyondThePanelsWidthAreReachedByScrollingSideways) {
    const int tenth = AddReservation({.name = QStringLiteral("Far Right"), .start = At(20, 0), .slot = 9});
    auto panel = Show({.reservationsPerInterval = 10});
    QCoreApplication::processEvents(); // the scroll bars show once the ranges are known
    ReservationPlanner& planner = *panel->DBPlanner;
    QScrollBar* sideways = planner.horizontalScrollBar();
    ASSERT_TRUE(sideways->isVisible());
    EXPECT_GE(sideways->height(), ui::kTouchScrollBarWidth);
    const int lastShown = CellAt(planner.Grid(), QPoint(planner.viewport()->width() - 1, 0))->position;
    EXPECT_LT(lastShown, 9);

    sideways->setValue(sideways->maximum());
    EXPECT_EQ(CellAt(planner.Grid(), QPoint(planner.viewport()->width() - 1, 0))->position, 9);
    const QRect item = ItemRect(planner.Items().at(0), planner.Grid());
    EXPECT_TRUE(planner.viewport()->rect().contains(item)) << item.x() << "," << item.right();

    const QPoint at = Tap(*panel, 9, 20);
    ASSERT_EQ(menus, QList<int>{tenth});
    EXPECT_EQ(menuPoints[0],
              planner.viewport()->mapToGlobal(PlacePopup(at, planner.viewport()->size(), kActionMenuRoom)));
    Tap(*panel, 8, 21);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(std::get<2>(entries[0]), 8);
    // The time column stays where it is and a tap on it opens nothing.
    QTest::mouseClick(planner.viewport(), Qt::LeftButton, {}, QPoint(kSidebarWidth - 5, kRowHeight / 2));
    EXPECT_EQ(menus.size(), 1);
    EXPECT_EQ(entries.size(), 1);
    EXPECT_EQ(sideways->value(), sideways->maximum()); // the refresh after a tap keeps the slots shown
}

OVT_INSTANTIATE_ENGINES(ReservationsPanelTest);

} // namespace
