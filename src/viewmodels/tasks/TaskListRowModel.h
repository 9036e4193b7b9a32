#pragma once

#include "services/domain/TaskRowMeta.h"
#include "viewmodels/tasks/TaskListRow.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>
#include <optional>

// The rows of a task page as one list with the project as its section, for a ListView that
// shows sections. setRows() brings the list to a new state by id: rows that left are removed,
// new rows inserted, rows that changed place moved and rows whose values changed announced as
// changed; a page-wide replacement (many rows moving at once) resets instead. GUI thread.
class TaskListRowModel final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCountValue NOTIFY countChanged)

public:
    enum Role {
        taskIdRole = Qt::UserRole + 1,
        titleRole,
        isCompletedRole,
        isPriorityRole,
        dueDateRole,
        recurrenceRole,
        projectIdRole,
        projectNameRole,
        projectOrganizationRole,
        isPickedRole,
        isExpandedRole,
        assigneeNamesRole,
        statusUpdateCountRole,
        completedByNameRole,
        // The row's TaskItem and TaskRowMeta as values, for the row views' presenters.
        taskRole,
        metaRole,
    };
    Q_ENUM(Role)

    // Beyond this many moves in one update the list is reset rather than moved row by row.
    static constexpr int maximumMoves = 64;

    explicit TaskListRowModel(QObject *parent = nullptr);

    // What a row shows of people and counts, read from the directory when a row is drawn.
    void setMetaProvider(std::function<TaskRowMeta(const TaskItem &)> provider);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<TaskListRow> &rows() const { return m_rows; }
    int rowCountValue() const { return static_cast<int>(m_rows.size()); }
    // The row of the task, or -1; found through an index, since views over these rows look
    // their tasks up by id whenever they draw one.
    int rowOf(const QUuid &taskId) const;

    void setRows(QList<TaskListRow> next);
    // One row brought to `row` by its task's id (inserted, moved, changed as needed) while every
    // other row keeps its order; and one row taken out by id.
    void placeRow(int row, const TaskListRow &value);
    // The task's row, expected at `row`, takes new values in place; announced only when they
    // differ.
    void replaceRow(int row, const TaskListRow &value);
    void removeRowOf(const QUuid &taskId);
    // The people and counts rows show may have changed (the directory moved): the rows whose
    // shown people or counts differ now redraw them.
    void metaChanged();

signals:
    void countChanged();

private:
    void removeRowsMissingFrom(const QList<TaskListRow> &next);
    bool placeRows(const QList<TaskListRow> &next);
    void announceChanged(const QList<int> &changedRows, const QList<int> &roles = {});
    int findFrom(int start, const QUuid &taskId) const;
    // Rows were inserted, removed or moved: the index is rebuilt on its next use.
    void forgetIndex() { m_rowIndex.reset(); }

    QList<TaskListRow> m_rows;
    mutable std::optional<QHash<QUuid, int>> m_rowIndex;
    std::function<TaskRowMeta(const TaskItem &)> m_metaProvider;
    // What each task's row last gave a view of people and counts.
    mutable QHash<QUuid, TaskRowMeta> m_shownMeta;
};
