#pragma once

#include <QJsonObject>
#include <QString>

// One captured row change, as the capture trigger stored it in realtime.changes.
struct RealtimeChange {
    qint64 id = 0;
    QString schema;
    QString table;
    QString eventType;       // "INSERT", "UPDATE" or "DELETE"
    QJsonObject record;      // the new row (inserts and updates)
    QJsonObject oldRecord;   // the old row (updates and deletes)
    QString commitTimestamp; // ISO 8601 UTC text
};
