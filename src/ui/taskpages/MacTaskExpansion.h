#pragma once

#include "models/TaskItem.h"
#include "ui/taskpages/MacTaskExpansionGroup.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <optional>

// Which task of each project group a page shows expanded (at most one per project), and the
// order the rows were expanded in, so the Task menu acts on the latest. Groups are made on first
// request and kept while the page lives. GUI thread.
class MacTaskExpansion final : public QObject {
    Q_OBJECT

public:
    struct Row {
        QUuid projectId;
        QUuid taskId;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using QObject::QObject;

    // The project's group, made collapsed when missing.
    MacTaskExpansionGroup &group(const QUuid &projectId);
    // The group's expanded task; none for a group never requested (nothing is made).
    std::optional<QUuid> expandedTaskId(const QUuid &projectId) const;
    bool isExpanded(const TaskItem &task) const;
    // Oldest first; one row per project, the last one expanded most recently.
    const QList<Row> &recency() const { return m_recency; }

    // Expands the task, or collapses it when it is the expanded one.
    void toggle(const TaskItem &task);
    // Expands the task whatever the state; its row moves to the end of the recency.
    void expand(const TaskItem &task);
    void collapseAll();
    // Collapses and forgets the expansions whose row is not among `rows`.
    void retain(const QSet<Row> &rows);

signals:
    // A group's expanded task changed.
    void expansionChanged(const QUuid &projectId);

private:
    void setGroupTask(const QUuid &projectId, std::optional<QUuid> taskId);
    void dropRecencyOf(const QUuid &projectId);

    QHash<QUuid, MacTaskExpansionGroup *> m_groups;
    QList<Row> m_recency;
};

size_t qHash(const MacTaskExpansion::Row &row, size_t seed = 0);
