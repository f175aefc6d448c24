#pragma once

#include <QDateTime>
#include <QString>

// Rows of the floor plan as the screen reads them.
namespace floorplan {

// A dining room: one page of the floor plan.
struct RoomRow {
    int number = 0;
    QString name;
    int layoutPosition = 0;
};

// One object of a room: "Type" 1 a dining table, 2 a shape, 3 a label.
struct DiningTableRow {
    QString code;
    int room = 0;
    int type = 0;
    int shape = 0;
    int seats = 0;
    int serverStation = 0;
    bool available = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int fillColor = 0;
    int lineColor = 0;
    int lineWidth = 0;
    int textStyle = 0;
    int textSize = 0;
    bool transparent = false;
    QString labelText;
};

struct StationRow {
    int number = 0;
    QString serverCode;
    QString serverName;
    int color = 0;
};

// A party seated at a table now.
struct SeatedPartyRow {
    int number = 0;
    QString tableCode;
    QString customerName;
    int partySize = 0;
    QDateTime startTime;
};

// An open order of the business day with its server's names.
struct OpenOrderRow {
    QString server;
    QString tableCode;
    QString serverFirstName;
    QString serverNickname;
};

} // namespace floorplan
