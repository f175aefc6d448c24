#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <vector>

namespace stress {

// What one station did, as it reports it to the driver, and what all stations did together.
struct StationResults {
    QMap<QString, int> actions;    // by the action's name
    QMap<QString, int> roundTrips; // the database round trips of the actions, by the action's name
    QMap<QString, int> told;       // what the station told its user, by the text shown
    QMap<QString, int> questions;  // what it asked its user
    QMap<QString, int> errors;     // errors shown with the engine's words, or thrown out of an action
    QMap<QString, std::vector<double>> actionMs; // the time of each action, by the action's name
    std::vector<int> waitListParties;            // "Number" of each wait-list party the station added
    std::vector<int> walkIns;                    // "Number" of each walk-in's row the station seated
    std::vector<int> reservations;               // "Number" of each reservation the station made
    // "Number" of each wait-list party and reservation the station set out to finish: freeing its table, or
    // the host's Yes to replace it at a table
    std::vector<int> finishedWaitListParties;
    std::vector<int> finishedReservations;

    int actionCount() const;
    int toldCount() const;
    int errorCount() const;
    std::vector<double> allActionMs() const;

    void add(const StationResults& other);

    QByteArray toJson() const;
    // False when the text is not a station's report.
    static bool fromJson(const QByteArray& json, StationResults& results);
};

// The time below which the given share (0 to 1) of the times lie; 0 for none.
double percentile(std::vector<double> times, double share);

} // namespace stress
