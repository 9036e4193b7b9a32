#pragma once

#include "models/Profile.h"
#include "models/TaskView.h"
#include "services/directory/PingOutcome.h"
#include "services/domain/TaskDuplicationOutcome.h"
#include "services/domain/TaskRowMeta.h"
#include "store/MacStoreHydratable.h"
#include "viewmodels/statusupdates/StatusUpdatesProjectGroup.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskRowHost.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

class TaskRowOperations;
namespace zelvor::async {
class Throttler;
}

// The Status Updates page's model: the open tasks of the viewer's team projects whose newest
// status update is later than the viewer's last reading of them, by project and day bucket, read
// from the workspace store. It marks them all read, keeps the one expanded row, and carries the
// task operations of the rows, whose writes are confirmed by the backend and undone when refused;
// their results go into the store, from which every page hydrates. Realtime changes reach it
// through the store alone, a withdrawn access included. GUI thread.
class StatusUpdatesViewModel final : public QObject, public MacStoreHydratable, public TaskRowHost {
    Q_OBJECT

public:
    using LoadState = TaskViewLoadState;

    // More named tasks than this in one revision regroup the whole list.
    static constexpr qsizetype rowByRowLimit = 64;

    // A burst of directory changes reaches the rows at most once per this interval.
    static constexpr std::chrono::milliseconds directoryThrottle{150};

    explicit StatusUpdatesViewModel(TaskPageEnvironment environment, QObject *parent = nullptr);
    ~StatusUpdatesViewModel() override;

    const QList<StatusUpdatesProjectGroup> &groups() const { return m_groups; }
    const LoadState &loadState() const { return m_loadState; }
    const std::optional<QString> &userOrgName() const { return m_userOrgName; }
    const std::optional<QUuid> &expandedTaskId() const { return m_expandedTaskId; }
    void setExpandedTaskId(const std::optional<QUuid> &id);
    const TaskPageEnvironment &environment() const { return m_environment; }
    int taskCount() const;
    QList<QUuid> allTaskIds() const;
    bool containsTask(const QUuid &taskId) const;
    std::optional<TaskItem> taskWithId(const QUuid &taskId) const;
    std::optional<Project> groupProject(const QUuid &projectId) const;
    // What a row shows beside its title: no project, since rows sit under their project's heading.
    TaskRowMeta rowMeta(const TaskItem &task) const;
    // The people the task may be assigned to; a task whose project has no group here offers its
    // current assignees the directory knows.
    QList<Profile> assigneeChoices(const TaskItem &task) const;
    std::optional<QString> projectOrganizationName(const TaskItem &task) const;

    // --- Store wiring (MacStoreHydratable) ---
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    // Also hears of a withdrawn access through the source.
    void setSource(std::optional<TaskStoreSource> source) override;
    void hydrate() override;
    // A revision that names its tasks moves only their rows; anything else regroups.
    void applyStoreChange(const MacStoreChange &change) override;

    QCoro::Task<> load(bool force);
    QCoro::Task<> loadIfNeeded();
    // Replaces the groups from the store's lists at the calendar's current time.
    void regroup(const QList<Project> &projects, const QList<TaskItem> &openTasks,
                 const QHash<QUuid, Timestamp> &latestUpdateByTask, const QHash<QUuid, Timestamp> &lastReadByTask,
                 const std::optional<QString> &orgName);
    static QHash<QUuid, Timestamp> makeLastReadIndex(const QList<TaskView> &views);
    void removeTask(const QUuid &taskId);
    // Access to the workspace was withdrawn: the page empties and waits for the next load.
    void loseAccess();
    QCoro::Task<> markAllRead();
    void toggleExpanded(const QUuid &taskId);

    // --- Row operations ---
    // Pushes the row into the store and replaces it where it is listed, keeping its bucket.
    void applyTaskUpdate(const TaskItem &task) override;
    void reportWriteFailure(const std::exception_ptr &error) override;
    QCoro::Task<> toggleCompleted(TaskItem task);
    QCoro::Task<> togglePriority(TaskItem task);
    QCoro::Task<> renameTask(TaskItem task, QString title);
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence);
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds);
    QCoro::Task<> addSubtask(TaskItem task, QString text);
    QCoro::Task<> addNote(TaskItem task, QString text);
    QCoro::Task<> addLink(TaskItem task, QString url, QString title);
    QCoro::Task<> deleteTask(TaskItem task);
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task);
    QCoro::Task<TaskDuplicationOutcome> duplicateTask(TaskItem task, QString title);

signals:
    // Rows were added, removed or moved (or the whole list changed).
    void groupsChanged();
    // These listed tasks kept their places; their rows may read differently.
    void listedTasksChanged(const QList<QUuid> &taskIds);
    void loadStateChanged();
    void expandedTaskIdChanged();
    // The people directory changed (the latest change of each interval): names, avatars and
    // completion actors read again.
    void directoryChanged();

private:
    // What the groups were last regrouped from, for telling a revision's named tasks apart.
    struct Basis {
        QUuid userId;
        QList<Project> projects;
        std::optional<QString> orgName;
        QHash<QUuid, Timestamp> latestUpdateByTask;
        QList<TaskView> taskViews;
    };

    bool applyNamedChange(const MacStoreChange &change);
    void setGroups(QList<StatusUpdatesProjectGroup> groups);
    void setLoadState(LoadState state);
    std::shared_ptr<TaskRowOperations> rowOperations();

    TaskPageEnvironment m_environment;
    zelvor::async::Throttler *m_directoryThrottle;
    std::optional<TaskStoreSource> m_source;
    QMetaObject::Connection m_accessConnection;
    std::shared_ptr<TaskRowOperations> m_operations;
    QList<StatusUpdatesProjectGroup> m_groups;
    QList<Project> m_shownProjects;
    StatusUpdatesProjectGroup::Bounds m_bounds; // the buckets' bounds at the last regroup
    std::optional<Basis> m_basis;
    LoadState m_loadState;
    std::optional<QString> m_userOrgName;
    std::optional<QUuid> m_expandedTaskId;
};
