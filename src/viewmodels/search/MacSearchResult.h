#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"

#include <QtCore/QString>

#include <optional>
#include <variant>

// One search hit: a task with the team project it belongs to (absent when that project is not
// among the visible team projects), or a team project.
class MacSearchResult {
public:
    struct TaskHit {
        TaskItem task;
        std::optional<Project> project;
        friend bool operator==(const TaskHit &, const TaskHit &) = default;
    };

    static MacSearchResult task(TaskItem task, std::optional<Project> project)
    {
        return MacSearchResult(TaskHit{std::move(task), std::move(project)});
    }
    static MacSearchResult project(Project project) { return MacSearchResult(std::move(project)); }

    const TaskHit *taskHit() const { return std::get_if<TaskHit>(&m_hit); }
    const Project *projectHit() const { return std::get_if<Project>(&m_hit); }
    // "task-" or "project-" and the upper-case id, so tasks and projects never collide.
    QString id() const;

    friend bool operator==(const MacSearchResult &, const MacSearchResult &) = default;

private:
    explicit MacSearchResult(std::variant<TaskHit, Project> hit) : m_hit(std::move(hit)) { }

    std::variant<TaskHit, Project> m_hit;
};
