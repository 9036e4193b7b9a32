#pragma once

#include "services/domain/TaskDuplicationSessionSnapshot.h"

#include "models/TaskItem.h"

#include <optional>

// The end of a duplication that inserted a row: created (with the stored row and the session it
// was created for), or created although the session changed afterwards, when the caller must not
// show the row.
class TaskDuplicationOutcome {
public:
    struct Created {
        TaskItem task;
        TaskDuplicationSessionSnapshot session;

        bool operator==(const Created &) const = default;
    };

    // Reads as createdBeforeSessionChanged; awaiting needs a default value.
    TaskDuplicationOutcome() = default;

    static TaskDuplicationOutcome created(TaskItem task, TaskDuplicationSessionSnapshot session)
    {
        return TaskDuplicationOutcome(Created{std::move(task), session});
    }
    static TaskDuplicationOutcome createdBeforeSessionChanged() { return TaskDuplicationOutcome(std::nullopt); }

    // The stored row and its session; none for createdBeforeSessionChanged.
    const std::optional<Created> &createdRow() const { return m_created; }
    bool isCreatedBeforeSessionChanged() const { return !m_created.has_value(); }

    bool operator==(const TaskDuplicationOutcome &) const = default;

private:
    explicit TaskDuplicationOutcome(std::optional<Created> created) : m_created(std::move(created)) { }

    std::optional<Created> m_created;
};
