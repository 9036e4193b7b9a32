#pragma once

#include "models/StatusUpdate.h"

#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <variant>

// One row of a task's update feed: a sentence made from an activity row, or a status update.
class TaskUpdateFeedRow {
public:
    struct System {
        QUuid id; // the activity row's id
        Timestamp createdAt;
        QString label; // the sentence

        bool operator==(const System &) const = default;
    };

    static TaskUpdateFeedRow system(QUuid id, Timestamp createdAt, QString label)
    {
        return TaskUpdateFeedRow(System{id, createdAt, std::move(label)});
    }
    static TaskUpdateFeedRow update(StatusUpdate statusUpdate) { return TaskUpdateFeedRow(std::move(statusUpdate)); }

    bool isSystem() const { return std::holds_alternative<System>(m_payload); }
    const System *systemRow() const { return std::get_if<System>(&m_payload); }
    const StatusUpdate *statusUpdate() const { return std::get_if<StatusUpdate>(&m_payload); }

    // The status update's upper-case id, or "sys-" and the activity row's upper-case id.
    QString id() const;
    // When it happened; a status update without a time sorts as the distant past.
    Timestamp sortDate() const;

    bool operator==(const TaskUpdateFeedRow &) const = default;

private:
    explicit TaskUpdateFeedRow(std::variant<System, StatusUpdate> payload) : m_payload(std::move(payload)) { }

    std::variant<System, StatusUpdate> m_payload;
};
