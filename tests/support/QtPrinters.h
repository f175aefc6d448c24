#pragma once

#include <QDateTime>
#include <QString>
#include <ostream>

// Lets GoogleTest show texts and date-times in failure messages instead of their bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDateTime& dateTime, std::ostream* os) {
    *os << dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}
