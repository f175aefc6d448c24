#pragma once

#include <QDateTime>
#include <QString>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace data {

// "StationTemplate": saved server-station layouts. A template is the rows sharing one "Name", one for each
// object of the floor plan when it was saved, with the station it then belonged to.
class StationTemplates {
public:
    explicit StationTemplates(db::Connection& connection) : m_connection(connection) {}

    // The names, in order.
    std::vector<QString> names();
    // The tables the template of exactly that name lists, each with the station it records, in the order of
    // their codes: the order every station locks several tables in.
    std::vector<std::pair<QString, int>> layout(const QString& name);

    // Inside a transaction: other stations save and delete templates only after it ends, so that a name
    // found free stays free until the transaction has used it.
    void lockForWriting();
    // Whether a template of that name exists, whatever the case of its letters.
    bool nameTaken(const QString& name);
    // Deletes the template of exactly that name; how many rows it had.
    int remove(const QString& name);
    // Saves every object of the floor plan with its station now under the name.
    void saveLayout(const QString& name, const QString& userCode, const QDateTime& now);

private:
    db::Connection& m_connection;
};

} // namespace data
