#pragma once

#include "design/MacProjectPathParent.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"
#include "store/MacStatusUpdatePreview.h"
#include "ui/statusupdates/MacStatusUpdatesRowDetails.h"
#include "viewmodels/common/KeyedListModel.h"
#include "viewmodels/statusupdates/StatusUpdatesProjectGroup.h"

#include <QtCore/QString>

// One line of the Status Updates list: a project picker section's heading, a project's title bar,
// a bucket's label, or a task row.
struct MacStatusUpdatesRow {
    enum class Kind { section, project, bucket, task };

    Kind kind = Kind::task;
    QString key;
    QString sectionLabel;
    bool isExternal = false;
    Project project;
    std::optional<MacProjectPathParent> parent;
    MacUpdatesBucket bucket = MacUpdatesBucket::today;
    int count = 0;
    bool isFirstProject = false; // the first project of its section
    std::optional<TaskItem> task;
    TaskRowMeta meta;
    bool isInPipeline = false;
    std::optional<MacStatusUpdatePreview> latestUpdatePreview;
    bool isExpanded = false;
    bool isRenaming = false;

    friend bool operator==(const MacStatusUpdatesRow &, const MacStatusUpdatesRow &) = default;
};

// The Status Updates page's groups flattened into one list, arranged like the project pickers: per
// section its heading, per project its title bar, then per non-empty bucket its label and its task
// rows. Task rows are keyed by their list anchor (task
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
        sectionLabelRole,
        isExternalRole,
        parentLabelRole,
        parentKindRole,
        bucketTitleRole,
        taskIdRole,
        titleRole,
        isCompletedRole,
        isPriorityRole,
        isExpandedRole,
        isRenamingRole,
        newTaskHelpRole,
        taskRole,
        metaRole,
        isInPipelineRole,
        latestUpdatePreviewRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    int count() const { return rowCount(); }
    struct Input {
        QList<StatusUpdatesProjectGroup> groups;
        std::optional<QString> organizationName;
        std::optional<QList<SidebarSection>> sidebarSections;
        std::optional<QUuid> expanded;
        std::optional<QUuid> renaming;
        const MacStatusUpdatesRowDetails *details = nullptr; // none: rows show no meta
    };

    void setGroups(const Input &input);
    // The rows of these listed tasks read afresh from `input`, each where it stands; a row that
    // reads the same is left alone. A task without a row here brings the whole list up to date.
    void updateTasks(const QList<QUuid> &taskIds, const Input &input);
    // The row of the task's first listing, or -1.
    int rowOfTask(const QUuid &taskId) const;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const MacStatusUpdatesRow &row) const override { return row.key; }

private:
    static MacStatusUpdatesRow taskRow(const Project &project, MacUpdatesBucket bucket, const TaskItem &task,
                                       const Input &input);
    static std::optional<MacStatusUpdatesRow> listedTaskRow(const QUuid &taskId, const Input &input);
    static void appendGroup(QList<MacStatusUpdatesRow> &rows, const StatusUpdatesProjectGroup &group,
                            const MacProjectPathParent &parent, bool isFirst, const Input &input);
};
