#pragma once

#include "models/Profile.h"
#include "models/SmartFilter.h"
#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/UuidText.h"
#include "services/directory/PingOutcome.h"
#include "services/domain/TaskDuplicationOutcome.h"
#include "services/domain/TaskRowMeta.h"
#include "store/MacStoreHydratable.h"
#include "viewmodels/tasks/TaskBulkEditHost.h"
#include "viewmodels/tasks/TaskDetailCallbacks.h"
#include "viewmodels/tasks/TaskDetailHost.h"
#include "viewmodels/tasks/TaskListRowModel.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskRowMetaReader.h"
#include "viewmodels/tasks/TaskViewLoadState.h"
#include "viewmodels/tasks/TasksPageFilter.h"
#include "viewmodels/tasks/TasksPagePicks.h"
#include "viewmodels/tasks/TasksPageRows.h"
#include "viewmodels/tasks/TasksProjectGroup.h"
#include "viewmodels/tasks/TasksProjectGrouping.h"
#include "viewmodels/tasks/TasksStoreChanges.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class TaskRowOperations;
namespace zelvor::async {
class Debouncer;
class Throttler;
} // namespace zelvor::async

// The model behind a smart-filter task page (and, without a filter, the all-tasks page and the
// calendar's task list): the page's tasks grouped by team project, read from the workspace
// store's snapshot, with the expanded row, select mode and the row operations. Rows reach the
// view through `rows`, which changes only the rows that changed. GUI thread.
class TasksViewModel final : public QObject, public MacStoreHydratable, public TaskBulkEditHost, public TaskDetailHost {
    Q_OBJECT
    Q_PROPERTY(TaskListRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(TaskViewLoadState loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(QString userOrgName READ userOrgNameText NOTIFY userOrgNameChanged)
    Q_PROPERTY(QString expandedTaskId READ expandedTaskIdText WRITE setExpandedTaskIdText NOTIFY expandedTaskIdChanged)
    Q_PROPERTY(bool showAssignedOnly READ showAssignedOnly WRITE setShowAssignedOnly NOTIFY showAssignedOnlyChanged)
    Q_PROPERTY(bool isSelectMode READ isSelectMode NOTIFY isSelectModeChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIdTexts NOTIFY selectedIdsChanged)
    Q_PROPERTY(QString addingTaskProjectId READ addingTaskProjectIdText WRITE setAddingTaskProjectIdText NOTIFY
                   addingTaskProjectIdChanged)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY groupsChanged)

public:
    using LoadState = TaskViewLoadState;

    static constexpr std::chrono::milliseconds realtimeRefreshDelay{250};
    static constexpr std::chrono::milliseconds directoryThrottle{150};

    explicit TasksViewModel(std::optional<SmartFilter> filter, TaskPageEnvironment environment,
                            QObject *parent = nullptr);
    ~TasksViewModel() override;

    // --- Published state ---
    const QList<TasksProjectGroup> &groups() const { return m_groups; }
    const LoadState &loadState() const { return m_loadState; }
    const std::optional<QString> &userOrgName() const { return m_userOrgName; }
    const std::optional<QUuid> &expandedTaskId() const { return m_expandedTaskId; }
    void setExpandedTaskId(const std::optional<QUuid> &id);
    bool showAssignedOnly() const { return m_showAssignedOnly; }
    void setShowAssignedOnly(bool on);
    bool isSelectMode() const { return m_picks.isSelectMode(); }
    const QSet<QUuid> &selectedIdSet() const { return m_picks.ids(); }
    const std::optional<QUuid> &addingTaskProjectId() const { return m_addingTaskProjectId; }
    void setAddingTaskProjectId(const std::optional<QUuid> &id);
    const std::optional<SmartFilter> &filter() const { return m_pageFilter.smartFilter(); }
    // The page's rows, which its list reads its tasks, picks and people from. Filled on first
    // use and kept current from then on: a copy of thousands of tasks that nobody reads would
    // slow the opening of a page that does not list them.
    TaskListRowModel *rows() const;
    int taskCount() const { return TasksProjectGrouping::taskCount(m_groups); }
    // The collaborators the page's models share; a detail panel of one of its tasks takes them.
    const TaskPageEnvironment &environment() const override { return m_environment; }

    // --- Store wiring (MacStoreHydratable) ---
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void hydrate() override;
    // A store revision: the tasks it names are brought to their rows one by one; a change that
    // cannot be named by task reads the store afresh.
    void applyStoreChange(const MacStoreChange &change) override;

    // --- Loading, grouping and realtime ---
    QCoro::Task<> load(bool force);
    QCoro::Task<> loadIfNeeded();
    void regroup(const QList<Project> &projects, const QList<TaskItem> &tasks, const std::optional<QString> &orgName,
                 const QUuid &userId);
    void replaceTask(const TaskItem &task);
    void removeTask(const QUuid &taskId) { removeTasks({taskId}); }
    void removeTasks(const QSet<QUuid> &taskIds);
    void pruneToVisibleTasks();
    void scheduleRealtimeRefresh();

    // --- Rows and lookups ---
    void applyTaskUpdate(const TaskItem &task) override;
    void reportWriteFailure(const std::exception_ptr &error) override;
    void showWriteRefusal(const QString &message) override;
    TaskRowMeta rowMeta(const TaskItem &task) const { return TaskRowMetaReader::read(*m_environment.directory, task); }
    std::optional<TaskItem> taskWithId(const QUuid &id) const override
    {
        return TasksProjectGrouping::taskWithId(m_groups, id);
    }
    std::optional<Project> projectForTask(const TaskItem &task) const override
    {
        return TasksProjectGrouping::projectWithId(m_groups, task.projectId);
    }

    // --- Select mode ---
    void enterSelectMode();
    // Leaves select mode and forgets the picks.
    void exitSelectMode() { endSelectMode(); }
    void togglePicked(const QUuid &taskId) { announcePicks(m_picks.toggle(taskId)); }
    // Picks every listed task in one change, keeping the picks already made.
    void pickAllListed() { announcePicks(m_picks.pickAll(m_groups)); }
    QList<TaskItem> tasksWithIds(const QSet<QUuid> &ids) const
    {
        return TasksProjectGrouping::tasksWithIds(m_groups, ids);
    }
    QList<Profile> pickedAssigneeChoices() const;

    // --- Row operations ---
    QCoro::Task<> toggleCompleted(TaskItem task);
    QCoro::Task<> completeTasks(QList<TaskItem> tasks);
    QCoro::Task<> addSubtask(TaskItem task, QString text) override;
    QCoro::Task<> addNote(TaskItem task, QString text) override;
    QCoro::Task<> addLink(TaskItem task, QString url, QString title) override;
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) override;
    QMetaObject::Connection followTasks(QObject *context, std::function<void()> changed) override;
    QCoro::Task<TaskDuplicationOutcome> duplicateTask(TaskItem task, QString title);
    QCoro::Task<> renameTask(TaskItem task, QString title);
    QCoro::Task<> togglePriority(TaskItem task);
    QCoro::Task<> markTasksPriority(QList<TaskItem> tasks);
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task);
    QCoro::Task<> deleteTask(TaskItem task);
    QCoro::Task<> deleteTasks(QList<TaskItem> tasks);
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence);
    QCoro::Task<> bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds);
    QCoro::Task<> bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds);

    // Forced loads started by this model (for tests and the benchmark).
    int forcedLoadCount() const { return m_forcedLoads; }

signals:
    void groupsChanged();
    void loadStateChanged();
    void userOrgNameChanged();
    void expandedTaskIdChanged();
    void showAssignedOnlyChanged();
    void isSelectModeChanged();
    void selectedIdsChanged();
    void addingTaskProjectIdChanged();
    // The directory moved: rows re-read names, avatars, update counts and completers.
    void directoryChanged();

private:
    // `touched`: the tasks a local change altered, which the next store change re-reads from the
    // store; without it the groups no longer follow the store and the next change rebuilds them.
    void setGroups(QList<TasksProjectGroup> groups, std::optional<QSet<QUuid>> touched = std::nullopt);
    void setLoadState(LoadState state);
    // Redraws the rows and announces what an edit of the picks changed.
    void announcePicks(TasksPagePicks::Change change);
    void endSelectMode() override;
    void publishRows();
    // Which tasks the rows list and how they show, as the page stands now.
    TasksPageRows::Listing listing() const;
    // Access to the workspace was withdrawn: the page shows nothing of it until the next load.
    void forgetWorkspace();
    void applyTaskToGroups(const TaskItem &task);
    // Reads the store; `named`: only those tasks changed since the page last read it.
    void hydrateFrom(const QSet<QUuid> *named);
    // A store change applied row by row; false when only a rebuild gives the exact page.
    bool applyStoreChanges(const TaskStoreSnapshot &snapshot, const QUuid &userId, const QSet<QUuid> *named);
    bool isThisWeekWithSource() const;
    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }
    void startForcedLoad();
    // The page's side of the edits across the picked tasks (TaskBulkEditHost).
    void reportPartialFailure(const QString &message) override;
    QCoro::Task<> reloadAfterWrite() override;
    std::function<void()> removeTaskRows(const QList<TaskItem> &tasks) override;
    void showTasksCompleting(const QList<TaskItem> &tasks) override;
    bool showTasksCompleted(const QList<TaskCompletionResult> &results) override;

    QString userOrgNameText() const { return m_userOrgName.value_or(QString()); }
    QString expandedTaskIdText() const { return m_expandedTaskId ? UuidText::upper(*m_expandedTaskId) : QString(); }
    void setExpandedTaskIdText(const QString &id) { setExpandedTaskId(UuidText::parse(id)); }
    QStringList selectedIdTexts() const { return m_picks.idTexts(); }
    QString addingTaskProjectIdText() const
    {
        return m_addingTaskProjectId ? UuidText::upper(*m_addingTaskProjectId) : QString();
    }
    void setAddingTaskProjectIdText(const QString &id) { setAddingTaskProjectId(UuidText::parse(id)); }

    TaskPageEnvironment m_environment;
    TasksPageFilter m_pageFilter;
    std::optional<TaskStoreSource> m_source;
    std::shared_ptr<TaskRowOperations> m_operations;
    TasksPageRows m_rows;
    zelvor::async::Throttler *m_directoryThrottle;
    // A realtime burst becomes one forced load once it has settled.
    zelvor::async::Debouncer *m_realtimeRefresh;

    QList<TasksProjectGroup> m_groups;
    LoadState m_loadState;
    std::optional<QString> m_userOrgName;
    std::optional<QUuid> m_expandedTaskId;
    bool m_showAssignedOnly = false;
    TasksPagePicks m_picks;
    std::optional<QUuid> m_addingTaskProjectId;
    TasksStoreChanges m_storeChanges;
    int m_forcedLoads = 0;
};
