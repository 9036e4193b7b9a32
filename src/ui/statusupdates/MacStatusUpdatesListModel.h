#pragma once

#include "models/TaskItem.h"
#include "viewmodels/common/KeyedListModel.h"
#include "viewmodels/statusupdates/StatusUpdatesProjectGroup.h"

#include <QtCore/QString>

// One line of the Status Updates list: a project's title bar, a bucket's label, or a task row.
struct MacStatusUpdatesRow {
    enum class Kind { project, bucket, task };

    Kind kind = Kind::task;
    QString key;
    Project project;
    MacUpdatesBucket bucket = MacUpdatesBucket::today;
    int count = 0;
    bool isFirstProject = false;
    std::optional<TaskItem> task;
    bool isExpanded = false;
    bool isRenaming = false;

    friend bool operator==(const MacStatusUpdatesRow &, const MacStatusUpdatesRow &) = default;
};

// The Status Updates page's groups flattened into one list: per project its title bar, then per
// non-empty bucket its label and its task rows. Task rows are keyed by their list anchor (task
// and bucket), so a change of one task redraws its row alone. GUI thread.
class MacStatusUpdatesListModel : public KeyedListModel<MacStatusUpdatesRow, QString> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        keyRole = Qt::UserRole + 1,
        kindRole,
        projectIdRole,
        projectNameRole,
        projectIconRole,
        projectColorRole,
        countRole,
        isFirstProjectRole,
        bucketTitleRole,
        taskIdRole,
        titleRole,
        isCompletedRole,
        isPriorityRole,
        isExpandedRole,
        isRenamingRole,
        newTaskHelpRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    int count() const { return rowCount(); }
    void setGroups(const QList<StatusUpdatesProjectGroup> &groups, const std::optional<QUuid> &expanded,
                   const std::optional<QUuid> &renaming);
    // The row of the task's first listing, or -1.
    int rowOfTask(const QUuid &taskId) const;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const MacStatusUpdatesRow &row) const override { return row.key; }
};
