/*
 * Test double for ActivityLogWriter that appends every log call unchanged as a Row. Tests read
 * either the full rows or just their action texts.
 */
#pragma once

#include "services/domain/ActivityLogWriter.h"

#include <QtCore/QList>

// Keeps the rows handed to the activity log, in the order they were started.
class RecordingActivityLog final : public ActivityLogWriter {
public:
    struct Row {
        QUuid userId;
        QString action;
        ActivityEvent::TargetType targetType;
        QUuid targetId;
        QString targetName;

        // Defaulted equality lets tests compare whole row lists in one assertion.
        bool operator==(const Row &) const = default;
    };

    void log(const QUuid &userId, const QString &action, ActivityEvent::TargetType targetType, const QUuid &targetId,
             const QString &targetName) override
    {
        rows.append({userId, action, targetType, targetId, targetName});
    }

    QStringList actions() const
    {
        QStringList result;
        for (const Row &row : rows)
            result.append(row.action);
        return result;
    }

    QList<Row> rows;
};
