#pragma once

#include "FloorPicture.h"
#include "StationResults.h"
#include "floorplan/FloorPlanDialogs.h"
#include "floorplan/FloorPlanTaps.h"
#include "floorplan/WindowlessFloorPlanView.h"
#include "reservations/PlannerTaps.h"
#include "tables/TableDialogContext.h"

#include <QElapsedTimer>
#include <functional>
#include <random>

namespace stress {

// The actions a station runs, each as a host does it on the screens.
enum class StationAction {
    SeatFromWaitList, // the wait list's Seat, then a table
    SeatPickedParty,  // a table, then a waiting party or a reservation from the pick list
    SeatWalkIn,       // a table, then the party entry
    MoveParty,
    CombineTables,
    FreeTable, // a table, or every table of a combined party
    SendBackToList,
    HoldTable, // adds a hold, begun or to come, or removes one
    OpenTable,
    CloseTable,
    AddWaitingParty,
    CancelWaitingParty,
    AddReservation, // on the planner, today, now or later
    CheckInReservation,
    MoveReservation,
    CancelReservation,
    SeatReservation, // the planner's Seat, then a table
};

QString actionName(StationAction action);

// One station without windows: it draws a page of the floor plan (a room at random each time) and the wait
// list as its screens read them, picks an action at random, and runs it through the screens' own rules, table
// dialogs, party entry and hold list, answering their questions at random. What it tells its user, what it
// asks and the errors it shows are recorded in the results with the time each action took (building the
// dialogs aside: a host sees them before tapping).
class StressStation : public floorplan::WindowlessFloorPlanView {
public:
    StressStation(db::Connection& connection, core::ServerClock& clock, int number, quint32 seed,
                  StationResults& results);
    ~StressStation() override;
    StressStation(const StressStation&) = delete;
    StressStation& operator=(const StressStation&) = delete;

    // Runs one action on the picture read after the last one, as a host acts on what the screens showed
    // since, then reads the picture again as the screens do after an action.
    void RunOne();
    // The same with the action given; false when the picture offered nothing to run it on.
    bool RunOne(StationAction action);

private:
    // What the host answers in the dialogs of the action under way.
    struct Answers {
        // On a closed, open or held table: SeatNew, SeatFromList, Holds, OpenTable or CloseTable.
        floorplan::TableChoice tableChoice = floorplan::TableChoice::Cancel;
        // On a seated table: FreeTable, MoveParty, CombineTables or SendBackToList; none presses Done.
        std::optional<StationAction> onSeatedTable;
        std::optional<floorplan::PickedParty> picked;
        bool removeHold = false;
    };

    // Runs the action on the picture; false when the picture offers nothing to run it on.
    bool Run(StationAction action, const FloorPicture& picture);
    // Runs the action on the picture and records it with its time and round trips when it ran.
    bool Record(StationAction action);
    // Runs `act` on the picture read after the last action (read now when there is none), then reads the
    // picture again as the screens do after an action; what `act` returned.
    bool OnThePicture(const std::function<bool()>& act);
    void ReadPicture();
    bool SeatFromWaitList(const FloorPicture& picture);
    bool TapTable(const std::vector<PictureTable>& candidates, const FloorPicture& picture,
                  floorplan::TableChoice choice);
    bool SeatPickedParty(const FloorPicture& picture);
    bool TapSeatedTableThenAnother(const FloorPicture& picture, StationAction action);
    bool AddWaitingParty();
    bool CancelWaitingParty(const FloorPicture& picture);
    bool AddReservation();
    // The planner's action menu on a reservation the picture shows, in one of the statuses.
    bool OnReservation(const FloorPicture& picture, const QStringList& statuses,
                       reservations::ActionMenuChoice choice);
    reservations::PlannerDialogs PlannerDialogs(const std::optional<PictureTable>& table);

    StationAction ChooseAction();
    floorplan::FloorPlanTaps Taps();
    floorplan::FloorPlanDialogs Dialogs();
    floorplan::TableActionResult TableActions(const QString& tableCode, int itemNumber);
    void PartyEntry(const QString& tableCode, const floorplan::RedrawTable& redraw);
    void HoldList(const QString& tableCode);
    // The tap on the table as the picture drew it, which a question about a party seated there concerns.
    floorplan::TappedTable Tapped(const PictureTable& table);
    // The table redrawn: a question about a party seated there concerns the one drawn now.
    tables::ShownParty RefreshDiningTable(const QString& tableCode) override;
    // The party, when it came from a list, is one this station set out to finish.
    void NoteFinishing(const data::PartyRow& party);
    // The host agreed to replace the party the picture shows seated at the table: it may be finished.
    void NoteFinishingShownParty();

    // A table of the candidates, now and then any table of the floor (what another station may have taken).
    std::optional<PictureTable> PickTable(const std::vector<PictureTable>& candidates,
                                          const FloorPicture& picture);
    template <class T> const T& PickOne(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(m_random)];
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    // The time of the action under way, with the building of dialogs left out.
    class Stopwatch {
    public:
        void start() { m_elapsedNs = 0, m_timer.start(); }
        void pause() { m_elapsedNs += m_timer.nsecsElapsed(); }
        void resume() { m_timer.restart(); }
        double stopMs() { return double(m_elapsedNs + m_timer.nsecsElapsed()) / 1e6; }

    private:
        QElapsedTimer m_timer;
        qint64 m_elapsedNs = 0;
    };
    struct Untimed {
        explicit Untimed(Stopwatch& watch) : m_watch(watch) { m_watch.pause(); }
        ~Untimed() { m_watch.resume(); }
        Stopwatch& m_watch;
    };

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    int m_number;
    StationResults& m_results;
    std::mt19937 m_random;
    floorplan::FloorPlanUser m_user;
    tables::TableDialogContext m_context;
    QDate m_businessDay;
    std::vector<int> m_rooms; // the floor plan's pages
    std::optional<FloorPicture> m_picture;
    Answers m_answers;
    Stopwatch m_watch;
    qint64 m_notingTrips = 0; // the round trips of noting parties, which are no action's
    int m_partiesNamed = 0;
    tables::ShownParty m_shownParty; // at the table tapped last, as drawn last
};

} // namespace stress
