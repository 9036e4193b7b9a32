#pragma once

#include "ui/projectpage/MacProjectColumn.h"
#include "ui/projectpage/MacProjectColumnItem.h"
#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QSet>

class MacTasksListRowState;
class TaskListRowModel;
struct TaskListRow;

// A project page's task column for its ListView: bands, the empty state and task rows by their
// stable ids. setItems() brings the column to a new state row by row (removed, inserted, moved,
// changed), never by a reset. A task row reads its task, people and pick from the view model's
// open or completed rows and follows their changes; the page's row state (expansion, renaming,
// pipeline, update preview) is re-read with refreshTaskRows(). GUI thread.
class MacProjectColumnModel final : public KeyedListModel<MacProjectColumnItem> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        itemIdRole = Qt::UserRole + 1,
        kindRole,
        titleRole,
        messageRole,
        symbolRole,
        accentRole,
        countRole,
        isBandExpandedRole,
        accessibleNameRole,
        taskIdRole,
        taskRole,
        metaRole,
        isCompletedRole,
        isExpandedRole,
        isPickedRole,
        isRenamingRole,
        isInPipelineRole,
        latestUpdatePreviewRole,
    };
    Q_ENUM(Role)

    MacProjectColumnModel(const TaskListRowModel &activeRows, const TaskListRowModel &completedRows,
                          const MacTasksListRowState &rowState, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    void setItems(const QList<MacProjectColumnItem> &next);
    // One task's row brought to where the column built from `inputs` has it, and the bands' counts
    // with it, touching no other task's row; a change of which bands show rebuilds by setItems().
    void placeTask(const MacProjectColumn::Inputs &inputs, const QUuid &taskId);
    // Task rows re-read the page's row state (every row when `taskIds` is empty).
    void refreshTaskRows(const QSet<QUuid> &taskIds = {});

signals:
    void countChanged();

protected:
    QString keyOf(const MacProjectColumnItem &item) const override { return item.id; }

private:
    void followRows(const TaskListRowModel &rows);
    bool showsBandsOf(const QList<MacProjectColumn::Placed> &frame) const;
    bool standsAsPlaced(const QList<MacProjectColumn::Placed> &frame) const;
    const TaskListRow *taskRowOf(const MacProjectColumnItem &item, int *sourceRow = nullptr) const;
    const TaskListRowModel &sourceOf(const MacProjectColumnItem &item) const;
    void announceTaskRows(const QSet<QUuid> &taskIds, const QList<int> &roles,
                          const TaskListRowModel *source = nullptr);

    const TaskListRowModel &m_activeRows;
    const TaskListRowModel &m_completedRows;
    const MacTasksListRowState &m_rowState;
};
