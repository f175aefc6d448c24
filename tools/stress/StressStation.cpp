/*
 * Simulates one host station by driving the floor plan's real action code without windows. Each
 * action reads a picture of one room, picks a weighted random action and answers the dialogs with
 * scripted choices, then tallies counts, timings, round trips, message texts and the parties it
 * creates or finishes into the shared StationResults. RunOne reads a picture if there is none,
 * runs the action, dispatches deferred deletes and rereads the picture, so the next action sees
 * the new state. The dialog callbacks read m_answers, which Record clears before each action and
 * the chosen branch fills before its first tap. The constructor installs global message handlers
 * that answer confirmations by chance; the destructor removes them.
 */
#include "StressStation.h"

#include "data/DiningRoom.h"
#include "data/TableItems.h"
#include "db/DbError.h"
#include "floorplan/HoldListDialog.h"
#include "floorplan/PartyEntry.h"
#include "floorplan/SeatedTableDialog.h"
#include "reservations/ReservationEntryRules.h"
#include "services/UserMessages.h"
#include "tables/Seating.h"
#include "tables/TableActions.h"
#include "ui/ActionGuard.h"
#include "ui/BigMessage.h"
#include "waitlist/WaitEntryRules.h"
#include "waitlist/WaitListActions.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <memory>

namespace stress {
namespace {

using floorplan::TableChoice;

// How often each action is chosen: seating about as often as tables are freed, so that the floor neither
// fills up nor empties.
const std::pair<StationAction, int> kActionWeights[] = {
    {StationAction::SeatFromWaitList, 8}, {StationAction::SeatPickedParty, 7},
    {StationAction::SeatWalkIn, 11},      {StationAction::MoveParty, 8},
    {StationAction::CombineTables, 7},    {StationAction::FreeTable, 22},
    {StationAction::SendBackToList, 3},   {StationAction::HoldTable, 6},
    {StationAction::OpenTable, 6},        {StationAction::CloseTable, 3},
    {StationAction::AddWaitingParty, 13}, {StationAction::CancelWaitingParty, 6},
    {StationAction::AddReservation, 5},   {StationAction::CheckInReservation, 3},
    {StationAction::MoveReservation, 2},  {StationAction::CancelReservation, 2},
    {StationAction::SeatReservation, 4},
};

constexpr double kYes = 0.75;     // the share of questions the host answers Yes
// PickTable uses this share: on average one table pick in ten comes from every table of the room,
// whatever its status, instead of from the candidates the action fits.
constexpr double kAnyTable = 0.1; // the share of taps on a table the picture does not offer for the action

// The first sentence of "A party is already seated at this table.  Would you like to open it for ...?"
const QString kReplaceQuestion = tables::ReplaceSeatedPartyQuestion({}).section(QStringLiteral("  "), 0, 0);

// Passed to ui::Guarded and ui::TableEditError as the kind of row an error is about.
const QString kDiningTable = QStringLiteral("dining table");
const QString kParty = QStringLiteral("party");
const QString kReservation = QStringLiteral("reservation");

// The button of the closed, open or held table's dialog that does what the host came for, or Cancel.
TableChoice ChoiceOn(floorplan::DiningTableStatus status, TableChoice wanted) {
    // Maps the host's wish to a button the dialog for this status has. On a closed table, a seat
    // wish becomes the open-and-seat button and CloseTable becomes Cancel. On a held table,
    // seating is cancelled. On any other status, only OpenTable is cancelled. Example: wanted
    // SeatNew on a closed table gives OpenAndSeatNew; wanted Holds on a closed table passes
    // through unchanged.
    switch (status) {
    case floorplan::dtsClosed:
        if (wanted == TableChoice::SeatNew)
            return TableChoice::OpenAndSeatNew;
        if (wanted == TableChoice::SeatFromList)
            return TableChoice::OpenAndSeatFromList;
        return wanted == TableChoice::CloseTable ? TableChoice::Cancel : wanted;
    case floorplan::dtsHold:
        return wanted == TableChoice::SeatNew || wanted == TableChoice::SeatFromList ? TableChoice::Cancel
                                                                                     : wanted;
    default:
        return wanted == TableChoice::OpenTable ? TableChoice::Cancel : wanted;
    }
}

} // namespace

// These names key the actions, actionMs and roundTrips maps of StationResults and appear in error
// texts, so two actions with the same name would have their tallies merged. An empty string is
// returned only for a value outside the enum.
QString actionName(StationAction action) {
    switch (action) {
    case StationAction::SeatFromWaitList:
        return QStringLiteral("seat from the wait list");
    case StationAction::SeatPickedParty:
        return QStringLiteral("seat a party picked at a table");
    case StationAction::SeatWalkIn:
        return QStringLiteral("seat a walk-in");
    case StationAction::MoveParty:
        return QStringLiteral("move a party");
    case StationAction::CombineTables:
        return QStringLiteral("combine tables");
    case StationAction::FreeTable:
        return QStringLiteral("free a table or a group");
    case StationAction::SendBackToList:
        return QStringLiteral("send a party back to its list");
    case StationAction::HoldTable:
        return QStringLiteral("add or remove a hold");
    case StationAction::OpenTable:
        return QStringLiteral("open a table");
    case StationAction::CloseTable:
        return QStringLiteral("close a table");
    case StationAction::AddWaitingParty:
        return QStringLiteral("add a wait-list party");
    case StationAction::CancelWaitingParty:
        return QStringLiteral("cancel a wait-list party");
    case StationAction::AddReservation:
        return QStringLiteral("add a reservation");
    case StationAction::CheckInReservation:
        return QStringLiteral("check a reservation in");
    case StationAction::MoveReservation:
        return QStringLiteral("move a reservation");
    case StationAction::CancelReservation:
        return QStringLiteral("cancel a reservation");
    case StationAction::SeatReservation:
        return QStringLiteral("seat a reservation from the planner");
    }
    return {};
}

// The random stream is seeded with seed * 1000003 + number in quint32 arithmetic, so stations
// sharing one seed still draw different streams. Example: seed 7, station 2 gives 7000023.
StressStation::StressStation(db::Connection& connection, core::ServerClock& clock, int number, quint32 seed,
                             StationResults& results)
    : WindowlessFloorPlanView(connection, clock), m_connection(connection), m_clock(clock), m_number(number),
      m_results(results),
      m_random(seed * 1000003u + quint32(number)), m_context{connection, clock, QStringLiteral("101")} {
    m_user.code = m_context.userCode;
    m_user.name = QStringLiteral("Emma Lopez");
    // The station's user gets both table permissions.
    m_user.allowOtherTables = true;
    m_user.manageTables = true;
    // Read once here for the taps and floor pictures; TableActions reads the business day again
    // for each seated-table dialog.
    m_businessDay = tables::TableActionsBusinessDay(connection, clock);
    // Confirmations are counted by text in questions and answered Yes with chance kYes; every
    // other message is counted in told and acknowledged.
    ui::SetBigMessageHandler([this](ui::BigMessageType type, const QString& message) {
        if (type == ui::bmConfirmation) {
            ++m_results.questions[message];
            const bool yes = Chance(kYes);
            // Only the question's first sentence is compared, because the rest of the text varies.
            // A Yes here notes the party last shown at the tapped table as finishing.
            if (yes && message.startsWith(kReplaceQuestion))
                NoteFinishingShownParty();
            return yes;
        }
        ++m_results.told[message];
        return true;
    });
    // The standard boxes show what has no words of the station's own: the engine's text, a lost server.
    services::setDialogHandler([this](services::DialogKind kind, const QString& text) {
        if (kind == services::DialogKind::Confirmation) {
            ++m_results.questions[text];
            return Chance(kYes);
        }
        ++m_results.errors[text];
        return false;
    });
}

// Both handlers capture this, so they are cleared before the station goes away.
StressStation::~StressStation() {
    ui::SetBigMessageHandler({});
    services::setDialogHandler({});
}

// The room list is read only while it is empty. Each successful read picks a random room, so
// successive actions can land in different rooms. If the read throws, m_picture keeps its previous
// value, or stays empty.
void StressStation::ReadPicture() {
    // The floor plan's refresh fails as the screen's does: told to the user, the old picture stays.
    ui::Guarded(kDiningTable, [&] {
        if (m_rooms.empty())
            for (const data::RoomRow& room : data::DiningRoom(m_connection).rooms())
                m_rooms.push_back(room.number);
        if (!m_rooms.empty())
            m_picture = ReadFloorPicture(m_connection, m_clock, m_businessDay, PickOne(m_rooms));
    });
}

// Tries up to ten weighted choices. Record returns false, and counts nothing, when an action found
// nothing to act on. The result of OnThePicture is not used here.
void StressStation::RunOne() {
    OnThePicture([this] {
        // An action the picture offers nothing to run on gives way to another.
        for (int tries = 0; tries < 10; ++tries)
            if (Record(ChooseAction()))
                return true;
        return false;
    });
}

// Runs the given action once, with no retry; false when there is no picture or nothing to act on.
bool StressStation::RunOne(StationAction action) {
    return OnThePicture([this, action] { return Record(action); });
}

// The order matters. Objects the screens scheduled for deleteLater are destroyed before the
// picture is reread. The picture is reread whether or not the action ran.
bool StressStation::OnThePicture(const std::function<bool()>& act) {
    if (!m_picture)
        ReadPicture();
    // Still empty when there are no rooms or the first read failed.
    if (!m_picture)
        return false;
    const bool ran = act();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReadPicture();
    return ran;
}

bool StressStation::Record(StationAction action) {
    // Clears the previous action's scripted answers so no dialog answers from stale choices.
    m_answers = {};
    m_notingTrips = 0;
    const qint64 tripsBefore = m_connection.roundTrips();
    m_watch.start();
    bool ran = false;
    try {
        // A throw counts as a run, so the action's time and round trips are kept next to the error
        // entry.
        ran = Run(action, *m_picture);
    } catch (const std::exception& e) {
        ran = true;
        ++m_results.errors[QStringLiteral("\"%1\" ended with an error no screen caught: %2")
                               .arg(actionName(action), QString::fromUtf8(e.what()))];
    }
    // An action that found nothing leaves no count, time or round trips.
    const double ms = m_watch.stopMs();
    if (!ran)
        return false;
    ++m_results.actions[actionName(action)];
    m_results.actionMs[actionName(action)].push_back(ms);
    // Trips spent noting finished parties are bookkeeping and are left out. Example: 100 before,
    // 112 after, 3 for noting gives 9.
    m_results.roundTrips[actionName(action)] += int(m_connection.roundTrips() - tripsBefore - m_notingTrips);
    return true;
}

// The weights sum to 116. Pick is drawn from 0..115 and reduced by each weight until it falls
// below one. Example: pick 20 passes SeatFromWaitList (20 to 12) and SeatPickedParty (12 to 5),
// then lands on SeatWalkIn. Pick is always below the total, so the loop returns before the last
// line.
StationAction StressStation::ChooseAction() {
    int total = 0;
    for (const auto& [action, weight] : kActionWeights)
        total += weight;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(m_random);
    for (const auto& [action, weight] : kActionWeights) {
        if (pick < weight)
            return action;
        pick -= weight;
    }
    return StationAction::AddWaitingParty;
}

// Each branch returns false when the picture offers no candidate for it.
bool StressStation::Run(StationAction action, const FloorPicture& picture) {
    switch (action) {
    case StationAction::SeatFromWaitList:
        return SeatFromWaitList(picture);
    case StationAction::SeatPickedParty:
        return SeatPickedParty(picture);
    case StationAction::SeatWalkIn:
        return TapTable(picture.tablesIn(floorplan::dtsOpen), picture, TableChoice::SeatNew);
    case StationAction::MoveParty:
    case StationAction::CombineTables:
    case StationAction::FreeTable:
    case StationAction::SendBackToList:
        return TapSeatedTableThenAnother(picture, action);
    case StationAction::HoldTable: {
        // HoldList reads this: remove a hold three times in ten, when the table lists any.
        m_answers.removeHold = Chance(0.3);
        std::vector<PictureTable> tables = picture.tablesIn(floorplan::dtsOpen);
        const std::vector<PictureTable> held = picture.tablesIn(floorplan::dtsHold);
        tables.insert(tables.end(), held.begin(), held.end());
        return TapTable(tables, picture, TableChoice::Holds);
    }
    case StationAction::OpenTable: {
        // Held tables are offered for opening as well as closed ones.
        std::vector<PictureTable> tables = picture.tablesIn(floorplan::dtsClosed);
        const std::vector<PictureTable> held = picture.tablesIn(floorplan::dtsHold);
        tables.insert(tables.end(), held.begin(), held.end());
        return TapTable(tables, picture, TableChoice::OpenTable);
    }
    case StationAction::CloseTable:
        return TapTable(picture.tablesIn(floorplan::dtsOpen), picture, TableChoice::CloseTable);
    case StationAction::AddWaitingParty:
        return AddWaitingParty();
    case StationAction::CancelWaitingParty:
        return CancelWaitingParty(picture);
    case StationAction::AddReservation:
        return AddReservation();
    case StationAction::CheckInReservation:
        return OnReservation(picture, {data::status::kNotYetArrived},
                             reservations::ActionMenuChoice::Waiting);
    case StationAction::MoveReservation:
        return OnReservation(picture, {data::status::kNotYetArrived, data::status::kWaiting},
                             reservations::ActionMenuChoice::Move);
    case StationAction::CancelReservation:
        return OnReservation(picture, {data::status::kNotYetArrived, data::status::kWaiting},
                             reservations::ActionMenuChoice::Cancelled);
    case StationAction::SeatReservation:
        return OnReservation(picture, {data::status::kNotYetArrived, data::status::kWaiting},
                             reservations::ActionMenuChoice::Seat);
    }
    return false;
}

floorplan::FloorPlanTaps StressStation::Taps() {
    // A fresh taps object for each use. It gets dialogs that answer from m_answers, and the
    // station itself in the view's place.
    return floorplan::FloorPlanTaps(m_connection, m_clock, m_user, m_businessDay, Dialogs(), *this, nullptr);
}

// The party and the table are picked before the wait list runs and independently of each other.
// The wait list's Seat choice reaches the floor plan through FloorPlanScreen, which starts a taps
// session in the given opening and taps the chosen table.
bool StressStation::SeatFromWaitList(const FloorPicture& picture) {
    if (picture.waiting.empty())
        return false;
    const data::WaitingPartyRow party = PickOne(picture.waiting);
    const std::optional<PictureTable> table = PickTable(picture.tablesIn(floorplan::dtsOpen), picture);
    if (!table)
        return false;
    waitlist::WaitListDialogs dialogs;
    dialogs.FloorPlanScreen = [&](floorplan::FloorPlanOpening opening, int number) {
        floorplan::FloorPlanTaps taps = Taps();
        taps.Start(opening, number, false, QString());
        taps.DiningTableClick(Tapped(*table));
    };
    data::WaitList waitList(m_connection, m_clock);
    waitlist::WaitListActions(waitList, dialogs, nullptr).Run(waitlist::ActionMenuChoice::Seat, party);
    return true;
}

bool StressStation::SeatPickedParty(const FloorPicture& picture) {
    // A reservation is picked when the wait list is empty, or three times in ten when both lists
    // have parties. PickPartyDialog returns this pick.
    if (!picture.reservations.empty() && (picture.waiting.empty() || Chance(0.3)))
        m_answers.picked =
            floorplan::PickedParty{data::PartyList::Reservation, PickOne(picture.reservations).number};
    else if (!picture.waiting.empty())
        m_answers.picked = floorplan::PickedParty{data::PartyList::WaitList, PickOne(picture.waiting).number};
    else
        return false;
    return TapTable(picture.tablesIn(floorplan::dtsOpen), picture, TableChoice::SeatFromList);
}

// The chosen button is stored for ChoiceOn, which adapts it to the status of whichever dialog the
// tapped table opens.
bool StressStation::TapTable(const std::vector<PictureTable>& candidates, const FloorPicture& picture,
                             TableChoice choice) {
    const std::optional<PictureTable> table = PickTable(candidates, picture);
    if (!table)
        return false;
    m_answers.tableChoice = choice;
    Taps().DiningTableClick(Tapped(*table));
    return true;
}

bool StressStation::TapSeatedTableThenAnother(const FloorPicture& picture, StationAction action) {
    // A host frees or extends a party that has paid, mostly: servers close the orders, not the stations.
    const bool paid =
        (action == StationAction::FreeTable || action == StationAction::CombineTables) && Chance(0.9);
    const std::optional<PictureTable> table =
        PickTable(paid ? picture.seatedWithoutOrder() : picture.tablesIn(floorplan::dtsSeated), picture);
    if (!table)
        return false;
    m_answers.onSeatedTable = action;
    floorplan::FloorPlanTaps taps = Taps();
    taps.DiningTableClick(Tapped(*table));
    // Only a move or combine that leaves the floor plan waiting for a second table needs another
    // tap; freeing and a finished send-back end here.
    if (taps.Mode() != floorplan::FloorPlanMode::MoveParty &&
        taps.Mode() != floorplan::FloorPlanMode::CombineTables)
        return true;
    // A party from no list cannot go back to one: the host gives up moving it.
    const std::optional<PictureTable> target = action == StationAction::SendBackToList
                                                   ? std::nullopt
                                                   : PickTable(picture.tablesIn(floorplan::dtsOpen), picture);
    if (target)
        taps.DiningTableClick(Tapped(*target));
    else
        taps.btnWaitingCancelClick();
    return true;
}

// The name joins the station number and a counter shared with bookings and walk-ins, so names
// differ across stations and actions. The row number is recorded only after a successful write. A
// database error is reported as the screen reports it and still counts as a run.
bool StressStation::AddWaitingParty() {
    // As the wait entry's OK does.
    data::WaitList waitList(m_connection, m_clock);
    data::WaitListRow row = waitlist::NewWaitListRow(15);
    row.customerName = QStringLiteral("Guest %1-%2").arg(m_number).arg(++m_partiesNamed);
    row.partySize = std::uniform_int_distribution<int>(1, 8)(m_random);
    try {
        waitlist::PostWaitEntry(waitList, row, true, {}, m_user.code);
        m_results.waitListParties.push_back(row.number);
    } catch (const db::DbError& e) {
        ui::TableEditError(1, kParty, e);
    }
    return true;
}

// Runs the wait list's Cancel choice on a random waiting party with default-constructed dialogs.
bool StressStation::CancelWaitingParty(const FloorPicture& picture) {
    if (picture.waiting.empty())
        return false;
    data::WaitList waitList(m_connection, m_clock);
    const waitlist::WaitListDialogs dialogs;
    waitlist::WaitListActions(waitList, dialogs, nullptr)
        .Run(waitlist::ActionMenuChoice::Cancelled, PickOne(picture.waiting));
    return true;
}

// Quarters run from -1 to 8, from 15 minutes back to 2 hours on, then minutes round down to a
// quarter with seconds zeroed. Example: 18:07 with 2 quarters gives 18:37, then 18:30. The slot is
// drawn from 0 to 3. No table is given, so the floor plan callback does nothing. The result counts
// as a run even when the entry fails.
bool StressStation::AddReservation() {
    // A tap on an empty cell of today's planner, a quarter-hour from a little before now to two hours on.
    const QDateTime now = m_clock.serverNow();
    const int quarters = std::uniform_int_distribution<int>(-1, 8)(m_random);
    QDateTime start = now.addSecs(quarters * 15 * 60);
    start.setTime(QTime(start.time().hour(), start.time().minute() / 15 * 15));
    data::Reservations book(m_connection);
    const reservations::PlannerDialogs dialogs = PlannerDialogs(std::nullopt);
    reservations::PlannerTaps(book, m_clock, dialogs, nullptr)
        .NewReservation(start, std::uniform_int_distribution<int>(0, 3)(m_random));
    return true;
}

// Only reservations in the given statuses are candidates. Seat alone needs an open table picked
// beforehand, which the FloorPlan callback taps.
bool StressStation::OnReservation(const FloorPicture& picture, const QStringList& statuses,
                                  reservations::ActionMenuChoice choice) {
    std::vector<data::ReservationToSeatRow> candidates;
    for (const data::ReservationToSeatRow& r : picture.reservations)
        if (statuses.contains(r.status))
            candidates.push_back(r);
    if (candidates.empty())
        return false;
    const data::ReservationToSeatRow reservation = PickOne(candidates);
    std::optional<PictureTable> table;
    if (choice == reservations::ActionMenuChoice::Seat) {
        table = PickTable(picture.tablesIn(floorplan::dtsOpen), picture);
        if (!table)
            return false;
    }
    data::Reservations book(m_connection);
    const reservations::PlannerDialogs dialogs = PlannerDialogs(table);
    reservations::PlannerTaps(book, m_clock, dialogs, nullptr)
        .RunMenuChoice(choice, reservation.number, reservation.status);
    return true;
}

// The returned dialogs outlive this call, so the FloorPlan callback captures the table by value.
reservations::PlannerDialogs StressStation::PlannerDialogs(const std::optional<PictureTable>& table) {
    reservations::PlannerDialogs d;
    // As the reservation entry's OK does for a new reservation.
    d.ReservationEntry = [this](int& number, const QDateTime& start, int slot) {
        data::Reservations book(m_connection);
        const int stay = reservations::DefaultStayMinutes(m_connection);
        data::ReservationRow row = reservations::NewReservationRow(start, slot, stay, m_user.code);
        row.customerName = QStringLiteral("Booking %1-%2").arg(m_number).arg(++m_partiesNamed);
        row.partySize = std::uniform_int_distribution<int>(1, 8)(m_random);
        try {
            // Any result other than Written is told as a change made elsewhere; number and the
            // results list are set only after a successful write.
            if (reservations::PostReservationEntry(book, row, stay, true, {}, m_user.code,
                                                   m_clock.serverNow()) != data::ReservationWrite::Written) {
                reservations::TellReservationChangedElsewhere();
                return false;
            }
        } catch (const db::DbError& e) {
            ui::TableEditError(1, kReservation, e);
            return false;
        }
        number = row.number;
        m_results.reservations.push_back(row.number);
        return true;
    };
    // Shifts the proposed time by -2 to 4 quarters, -30 to +60 minutes, and always accepts.
    d.DateTimePicker = [this](QDateTime& t) {
        t = t.addSecs(std::uniform_int_distribution<int>(-2, 4)(m_random) * 15 * 60);
        return true;
    };
    d.FloorPlan = [this, table](floorplan::FloorPlanOpening opening, int number) {
        if (!table)
            return;
        floorplan::FloorPlanTaps taps = Taps();
        taps.Start(opening, number, false, QString());
        taps.DiningTableClick(Tapped(*table));
    };
    return d;
}

floorplan::FloorPlanDialogs StressStation::Dialogs() {
    floorplan::FloorPlanDialogs d;
    d.ClosedTableDialog = [this](QWidget*) { return ChoiceOn(floorplan::dtsClosed, m_answers.tableChoice); };
    d.OpenTableDialog = [this](QWidget*) { return ChoiceOn(floorplan::dtsOpen, m_answers.tableChoice); };
    d.HoldTableDialog = [this](QWidget*) { return ChoiceOn(floorplan::dtsHold, m_answers.tableChoice); };
    d.HoldList = [this](QWidget*, const QString& tableCode) { HoldList(tableCode); };
    d.PickPartyDialog = [this](QWidget*, const QString&) { return m_answers.picked; };
    // The seated-table answer always gives order number 0.
    d.SeatedTableDialog = [this](QWidget*, const QString& tableCode, int itemNumber, int, int& orderNumber) {
        orderNumber = 0;
        return TableActions(tableCode, itemNumber);
    };
    d.NewParty = [this](QWidget*, const QString& tableCode, int, const floorplan::RedrawTable& redraw) {
        PartyEntry(tableCode, redraw);
    };
    return d;
}

// The party is reread because another station may have freed or moved it since the picture.
// Nothing is returned when it is gone, not seated, or at another table. For FreeTable, the party's
// list entry is noted before the click, from the row read while it is still seated. Building and
// destroying the form are left out of the timing, so only the button's work is measured. With no
// seated-table action set, Done All is pressed.
floorplan::TableActionResult StressStation::TableActions(const QString& tableCode, int itemNumber) {
    // As SeatedTableDialog::Execute does, the host's tap on a button in place of the dialog's own loop.
    std::optional<data::PartyRow> party;
    QDate businessDay;
    if (!ui::Guarded(kDiningTable, [&] {
            businessDay = tables::TableActionsBusinessDay(m_connection, m_clock);
            party = tables::TableActions(m_connection, m_clock, businessDay).PartyRow(itemNumber);
        }))
        return floorplan::TableActionResult::Nothing;
    if (!party || party->status != data::status::kSeated || party->tableCode != tableCode)
        return floorplan::TableActionResult::Nothing;
    if (m_answers.onSeatedTable == StationAction::FreeTable)
        NoteFinishing(*party);
    floorplan::SeatedTableDialogs dialogs;
    dialogs.HoldList = [this](QWidget*, const QString& code) { HoldList(code); };
    dialogs.MovePartyDialog = [this](QWidget*, const QString&) {
        return m_answers.onSeatedTable == StationAction::SendBackToList
                   ? floorplan::MovePartyChoice::BackToList
                   : floorplan::MovePartyChoice::DifferentTable;
    };
    std::unique_ptr<floorplan::SeatedTableDialog> form;
    {
        const Untimed building(m_watch);
        form = std::make_unique<floorplan::SeatedTableDialog>(nullptr, m_context, dialogs, *party, 0,
                                                              businessDay);
    }
    switch (m_answers.onSeatedTable.value_or(StationAction::AddWaitingParty)) {
    case StationAction::FreeTable:
        form->btnMakeAvailableClick();
        break;
    case StationAction::MoveParty:
    case StationAction::SendBackToList:
        form->btnMovePartyClick();
        break;
    case StationAction::CombineTables:
        form->btnCombineTablesClick();
        break;
    default:
        form->btnDoneAllClick();
        break;
    }
    const floorplan::TableActionResult result = form->MoveResult();
    const Untimed closing(m_watch);
    form.reset();
    return result;
}

// The party and station come from the entry rules under a guard; on failure, nothing is entered.
// The name and size are set while untimed, so only OK is measured. A walk-in is recorded only when
// OK was accepted and the party got a nonzero number.
void StressStation::PartyEntry(const QString& tableCode, const floorplan::RedrawTable& redraw) {
    // As PartyEntry::Execute does for a new party, the host's name, size and OK in place of its own loop.
    tables::PartyInformation rules(m_connection, m_clock, m_user.code);
    data::PartyInformationRow party;
    std::optional<QString> station;
    if (!ui::Guarded(kParty, [&] {
            party = rules.NewParty(tableCode);
            station = rules.StationOf(tableCode);
        }))
        return;
    std::unique_ptr<floorplan::PartyEntry> form;
    {
        const Untimed building(m_watch);
        form = std::make_unique<floorplan::PartyEntry>(nullptr, m_context, party, station.value_or(QString()),
                                                       0, redraw);
        form->edName->setText(QStringLiteral("Walk-in %1-%2").arg(m_number).arg(++m_partiesNamed));
        form->edPartySize->setText(QString::number(std::uniform_int_distribution<int>(1, 8)(m_random)));
    }
    form->btnOKClick();
    if (form->OKPressed() && form->Party().number != 0)
        m_results.walkIns.push_back(form->Party().number);
    const Untimed closing(m_watch);
    form.reset();
}

// Removes a hold only when asked to and the table lists one; otherwise adds one.
void StressStation::HoldList(const QString& tableCode) {
    std::unique_ptr<floorplan::HoldListDialog> form;
    {
        const Untimed building(m_watch);
        form = std::make_unique<floorplan::HoldListDialog>(
            nullptr, m_context, tableCode, [this](QWidget*, QDateTime& startTime, QString& note) {
                // Half of the holds have begun: the table is held from the next refresh on.
                startTime = Chance(0.5) ? startTime.addSecs(-60) : startTime.addSecs(45 * 60);
                note = QStringLiteral("Stress");
                return true;
            });
    }
    if (m_answers.removeHold && !form->ListedHolds().empty())
        form->btnRemoveClick();
    else
        form->btnAddClick();
    const Untimed closing(m_watch);
    form.reset();
}

// Remembers the tapped table's party, so a later Yes to the replace question notes the rows that
// were shown.
floorplan::TappedTable StressStation::Tapped(const PictureTable& table) {
    m_shownParty = table.party;
    return {table.code, table.status, 0, table.party, table.room, table.drawnAt};
}

// Also keeps the party a table refresh returns, so the shown party follows the screen's latest
// redraw.
tables::ShownParty StressStation::RefreshDiningTable(const QString& tableCode) {
    m_shownParty = WindowlessFloorPlanView::RefreshDiningTable(tableCode);
    return m_shownParty;
}

// A party from no list, such as a walk-in, is not noted. Otherwise its source number joins the
// finished list of its kind.
void StressStation::NoteFinishing(const data::PartyRow& party) {
    const std::optional<data::PartyList> list = data::partyListOf(party.sourceList);
    if (!list)
        return;
    (*list == data::PartyList::WaitList ? m_results.finishedWaitListParties : m_results.finishedReservations)
        .push_back(party.sourceNumber);
}

// Runs inside a confirmation answer, so its time is excluded and its round trips are counted for
// Record to subtract. A database error is counted in errors instead of stopping the action.
void StressStation::NoteFinishingShownParty() {
    // The screen carries the rows it drew into the write, which finishes those rows alone.
    const Untimed noting(m_watch);
    const qint64 tripsBefore = m_connection.roundTrips();
    try {
        for (const tables::ShownRow& shown : m_shownParty.rows)
            if (const std::optional<data::PartyRow> party =
                    data::TableItems(m_connection).partyRow(shown.row))
                NoteFinishing(*party);
    } catch (const db::DbError& e) {
        ++m_results.errors[QStringLiteral("the party to replace at a table could not be noted: ") + e.text()];
    }
    m_notingTrips += m_connection.roundTrips() - tripsBefore;
}

// No table only when there are no candidates. Otherwise, with chance kAnyTable, the pick is from
// all tables of the picture.
std::optional<PictureTable> StressStation::PickTable(const std::vector<PictureTable>& candidates,
                                                     const FloorPicture& picture) {
    if (candidates.empty())
        return std::nullopt;
    return Chance(kAnyTable) ? PickOne(picture.tables) : PickOne(candidates);
}

} // namespace stress
