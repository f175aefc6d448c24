/*
 * Adds up, merges and carries a station's results. Each station writes its results with toJson as
 * one line. The driver reads each back with fromJson and sums them into one StationResults with
 * add. percentile turns the collected action times into the shown figures.
 */
#include "StationResults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace stress {
namespace {

int sum(const QMap<QString, int>& counts) {
    int total = 0;
    for (int n : counts)
        total += n;
    return total;
}

// A key missing from `to` starts at zero through operator[], so counts for the same text add up.
void addCounts(QMap<QString, int>& to, const QMap<QString, int>& from) {
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        to[it.key()] += it.value();
}

QJsonObject countsToJson(const QMap<QString, int>& counts) {
    QJsonObject object;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// A missing or non-object value gives no counts; a value that is not a number counts as 0.
QMap<QString, int> countsFromJson(const QJsonValue& value) {
    QMap<QString, int> counts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        counts.insert(it.key(), it.value().toInt());
    return counts;
}

// `T` is int or double here, and both convert to QJsonValue for append.
template <class T> QJsonArray arrayOf(const std::vector<T>& values) {
    QJsonArray array;
    for (const T& v : values)
        array.append(v);
    return array;
}

} // namespace

int StationResults::actionCount() const {
    return sum(actions);
}

int StationResults::toldCount() const {
    return sum(told);
}

int StationResults::errorCount() const {
    return sum(errors);
}

// The times of all actions in one list, action by action in key order, for the overall
// percentiles.
std::vector<double> StationResults::allActionMs() const {
    std::vector<double> all;
    for (const std::vector<double>& times : actionMs)
        all.insert(all.end(), times.begin(), times.end());
    return all;
}

// Counts add up key by key and every list is appended with duplicates kept, so merging two
// stations that report the same number keeps both.
void StationResults::add(const StationResults& other) {
    addCounts(actions, other.actions);
    addCounts(roundTrips, other.roundTrips);
    addCounts(told, other.told);
    addCounts(questions, other.questions);
    addCounts(errors, other.errors);
    for (auto it = other.actionMs.cbegin(); it != other.actionMs.cend(); ++it)
        actionMs[it.key()].insert(actionMs[it.key()].end(), it.value().begin(), it.value().end());
    waitListParties.insert(waitListParties.end(), other.waitListParties.begin(), other.waitListParties.end());
    walkIns.insert(walkIns.end(), other.walkIns.begin(), other.walkIns.end());
    reservations.insert(reservations.end(), other.reservations.begin(), other.reservations.end());
    finishedWaitListParties.insert(finishedWaitListParties.end(), other.finishedWaitListParties.begin(),
                                   other.finishedWaitListParties.end());
    finishedReservations.insert(finishedReservations.end(), other.finishedReservations.begin(),
                                other.finishedReservations.end());
}

QByteArray StationResults::toJson() const {
    QJsonObject o;
    o.insert(QStringLiteral("actions"), countsToJson(actions));
    o.insert(QStringLiteral("roundTrips"), countsToJson(roundTrips));
    o.insert(QStringLiteral("told"), countsToJson(told));
    o.insert(QStringLiteral("questions"), countsToJson(questions));
    o.insert(QStringLiteral("errors"), countsToJson(errors));
    QJsonObject times;
    for (auto it = actionMs.cbegin(); it != actionMs.cend(); ++it)
        times.insert(it.key(), arrayOf(it.value()));
    o.insert(QStringLiteral("actionMs"), times);
    o.insert(QStringLiteral("waitListParties"), arrayOf(waitListParties));
    o.insert(QStringLiteral("walkIns"), arrayOf(walkIns));
    o.insert(QStringLiteral("reservations"), arrayOf(reservations));
    o.insert(QStringLiteral("finishedWaitListParties"), arrayOf(finishedWaitListParties));
    o.insert(QStringLiteral("finishedReservations"), arrayOf(finishedReservations));
    // Compact output keeps the report on one line, which the driver takes as the last line of the
    // station's output.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Only a text that is not a JSON object fails; missing members leave their field empty. Counts
// replace what `r` held, while times and lists are appended to it.
bool StationResults::fromJson(const QByteArray& json, StationResults& r) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return false;
    const QJsonObject o = document.object();
    r.actions = countsFromJson(o.value(QStringLiteral("actions")));
    r.roundTrips = countsFromJson(o.value(QStringLiteral("roundTrips")));
    r.told = countsFromJson(o.value(QStringLiteral("told")));
    r.questions = countsFromJson(o.value(QStringLiteral("questions")));
    r.errors = countsFromJson(o.value(QStringLiteral("errors")));
    const QJsonObject times = o.value(QStringLiteral("actionMs")).toObject();
    for (auto it = times.begin(); it != times.end(); ++it)
        for (const QJsonValue& v : it.value().toArray())
            r.actionMs[it.key()].push_back(v.toDouble());
    for (const QJsonValue& v : o.value(QStringLiteral("waitListParties")).toArray())
        r.waitListParties.push_back(v.toInt());
    for (const QJsonValue& v : o.value(QStringLiteral("walkIns")).toArray())
        r.walkIns.push_back(v.toInt());
    for (const QJsonValue& v : o.value(QStringLiteral("reservations")).toArray())
        r.reservations.push_back(v.toInt());
    for (const QJsonValue& v : o.value(QStringLiteral("finishedWaitListParties")).toArray())
        r.finishedWaitListParties.push_back(v.toInt());
    for (const QJsonValue& v : o.value(QStringLiteral("finishedReservations")).toArray())
        r.finishedReservations.push_back(v.toInt());
    return true;
}

double percentile(std::vector<double> times, double share) {
    if (times.empty())
        return 0;
    // The nearest rank: the smallest time with at least that share of the times at or below it.
    const size_t rank = size_t(std::max(1.0, std::ceil(share * double(times.size()))));
    // nth_element puts the ranked time in place without a full sort; it reorders only the copy
    // taken by value.
    std::nth_element(times.begin(), times.begin() + long(rank - 1), times.end());
    return times[rank - 1];
}

} // namespace stress
