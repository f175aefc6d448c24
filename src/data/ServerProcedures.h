#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// What the station asks of the data server beyond the rows of its tables.
namespace data {

// "GetDateTime": the server's present date and time; invalid when it gave none.
QDateTime serverDateTime(db::Connection& connection);

// "ServerID": the name of the data server's computer.
QString serverComputerID(db::Connection& connection);

// "UnRegApp" on the server's system database: the server stops offering data for the application code.
void unRegisterApplication(db::Connection& systemConnection, const QString& appCode);

// Reads nothing from the table but throws when it cannot be read.
void checkTableReadable(db::Connection& connection, const QString& table);

// The "Build Number" the "Install" database lists for the program, whatever the case of its name; nothing
// when it is not listed.
std::optional<int> listedBuildNumber(db::Connection& installConnection, const QString& programFileName);

} // namespace data
