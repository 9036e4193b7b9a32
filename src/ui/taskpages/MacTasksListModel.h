#pragma once

#include "ui/taskpages/MacTasksListItem.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

class MacTasksListRowState;
class TaskListRowModel;

// The Tasks page's list for its ListView: headings and task rows by their stable ids. A task row
// reads its task, people and pick from the view model's rows and follows their changes; the
// page's own row state (expansion, renaming, pipeline, update preview) is re-read with
// refreshTaskRows(). setItems() removes, inserts and updates rows by id and resets only when rows
// changed their order. GUI thread.
class MacTasksListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        itemIdRole = Qt::UserRole + 1,
        kindRole,
        isFirstRole,
        titleRole,
        countRole,
        isExternalRole,
        symbolRole,
        toneRole,
        projectIdRole,
        projectNameRole,
        projectIconRole,
        projectColorRole,
        parentLabelRole,
        parentKindRole,
        taskIdRole,
        taskRole,
        metaRole,
        isExpandedRole,
        isPickedRole,
        isRenamingRole,
        isInPipelineRole,
        latestUpdatePreviewRole,
    };
    Q_ENUM(Role)

    MacTasksListModel(const TaskListRowModel &rows, const MacTasksListRowState &rowState, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_items.size()); }
    const QList<MacTasksListItem> &items() const { return m_items; }
    // The row of the item with this id, or -1.
    int rowOf(const QString &itemId) const;

    void setItems(QList<MacTasksListItem> next);
    // Task rows matching `which` (all when none) re-read the page's row state.
    void refreshTaskRows(const std::function<bool(const MacTasksListItem &row)> &which = {});

signals:
    void countChanged();

private:
    void fill(QList<MacTasksListItem> items);
    void removeRowsMissingFrom(const QList<MacTasksListItem> &next);
    bool keepsOrderOf(const QList<MacTasksListItem> &next) const;
    void insertRowsNewIn(const QList<MacTasksListItem> &next);
    void announceChangedRows(const QList<MacTasksListItem> &next);
    void announceRows(const std::function<bool(const MacTasksListItem &row)> &which, const QList<int> &roles);
    void followRows();
    const TaskItem *taskAt(const MacTasksListItem &item) const;
    // Announces the rows listing these tasks, found by id: one task's change costs the same on a
    // page of any length.
    void announceTasks(const QSet<QUuid> &taskIds);
    // Rows came or went: the rows of the tasks are found afresh on the next change.
    void forgetTaskRows() { m_taskRows.reset(); }

    const TaskListRowModel &m_rows;
    const MacTasksListRowState &m_rowState;
    QList<MacTasksListItem> m_items;
    // The rows listing each task, built on the first change after rows came or went.
    mutable std::optional<QMultiHash<QUuid, int>> m_taskRows;
};
