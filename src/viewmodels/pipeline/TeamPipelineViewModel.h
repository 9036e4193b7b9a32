#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"
#include "models/TaskRecurrenceFrequency.h"
#include "services/directory/PingOutcome.h"
#include "services/domain/TaskDuplicationOutcome.h"
#include "services/domain/TaskRowMeta.h"
#include "services/session/PipelineBoardScope.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "store/MacStoreHydratable.h"
#include "store/TaskStoreSource.h"
#include "viewmodels/pipeline/PersonPipeline.h"
#include "viewmodels/pipeline/PipelineBoardLanes.h"
#include "viewmodels/pipeline/PipelineLaneListModel.h"
#include "viewmodels/pipeline/PipelineRankWrites.h"
#include "viewmodels/pipeline/PipelineRowsHost.h"
#include "viewmodels/pipeline/TeamPipelineServices.h"
#include "viewmodels/tasks/TaskDetailHost.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskRowHost.h"
#include "viewmodels/tasks/TaskRowTarget.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class ActivityLogService;
class PipelineWorkingExpiry;
class TaskRowOperations;

// The team pipeline board: every person's rank rows and working marks, the open tasks of the
// viewer's team projects and the people whose lanes show, all taken from the workspace store's
// snapshot, with the board's writes. Writes change the rows at once, push them into the store,
// then write to the backend with confirmation; a refused write puts the rows back and shows its
// message as the board's error. Always shared: a lane write holds the board until it ends, so
// when the page closes meanwhile the write still confirms or puts back its rows, in the store
// too. The repositories live as long as any write that uses them. The cards' field edits are the
// task pages' row operations, with the board as their row host; an expanded card's detail panel
// opens from the board as its host. GUI thread.
class TeamPipelineViewModel : public QObject,
                              public MacStoreHydratable,
                              public TaskRowHost,
                              public TaskDetailHost,
                              private PipelineRowsHost,
                              public std::enable_shared_from_this<TeamPipelineViewModel> {
    Q_OBJECT
    Q_PROPERTY(QString loadState READ loadStateName NOTIFY loadStateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY loadStateChanged)
    Q_PROPERTY(bool canManagePipelines READ canManagePipelines NOTIFY rowsChanged)
    // The lanes for the board's view, kept equal to lanes() by person id.
    Q_PROPERTY(PipelineLaneListModel *laneRows READ laneRows CONSTANT)

public:
    struct LoadState {
        enum class Kind { error, idle, loading, loaded };
        Kind kind = Kind::idle;
        QString message; // error only

        static LoadState error(QString message) { return {Kind::error, std::move(message)}; }
        friend bool operator==(const LoadState &, const LoadState &) = default;
    };

    static std::shared_ptr<TeamPipelineViewModel> create(TeamPipelineServices services);
    ~TeamPipelineViewModel() override;

    // MacStoreHydratable
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void hydrate() override;
    // Named tasks and pipeline rows: only the lanes they belong to are built again.
    void applyStoreChange(const MacStoreChange &change) override;

    const LoadState &loadState() const { return m_loadState; }
    QString loadStateName() const;
    QString errorMessage() const { return m_loadState.message; }
    const QList<TaskPipelineRank> &ranks() const override { return m_ranks; }
    const QList<TaskPipelineWorking> &workingRows() const override { return m_workingRows; }
    const QList<TaskItem> &tasks() const { return m_tasks; }
    const QList<Profile> &members() const { return m_members; }
    const QHash<QUuid, Project> &projectsById() const { return m_projectsById; }
    const std::optional<QList<SidebarSection>> &sidebarSections() const { return m_sidebarSections; }
    Timestamp workingAsOf() const { return m_workingAsOf; }

    QCoro::Task<> loadIfNeeded();
    QCoro::Task<> load(bool force);
    bool canManagePipelines() const;
    void scheduleWorkingExpiry();
    QList<Project> laneProjectChoices(const QUuid &personId) const;
    const QList<PersonPipeline> &lanes() const { return m_board.lanes(); }
    // Counts up whenever the board's project rows change.
    quint64 projectsRevision() const { return m_projectsRevision; }
    PipelineLaneListModel *laneRows() const { return m_laneRows; }
    QList<QPair<Profile, int>> placements(const QUuid &taskId) const;
    // The board's copy of an open task of a team project.
    std::optional<TaskItem> heldTask(const QUuid &taskId) const;

    // Working-on-it marks: only in the viewer's own lane; they run until the next local midnight.
    QCoro::Task<> markWorking(TaskItem task, QUuid personId);
    QCoro::Task<> clearWorking(TaskItem task, QUuid personId);

    // Managers only. The backend write runs on after the call returns.
    void moveInLane(const QUuid &personId, const QList<int> &sourceOffsets, int destinationOffset);
    void addToPipeline(const QUuid &taskId, const QUuid &personId);
    void removeFromPipeline(const QUuid &taskId, const QUuid &personId);

    // The cards' task operations.
    // TaskRowHost: an edited or restored card, and a refused card write.
    void applyTaskUpdate(const TaskItem &task) override;
    void reportWriteFailure(const std::exception_ptr &error) override { fail(error); }
    QCoro::Task<> addSubtask(TaskItem task, QString text) override;
    QCoro::Task<> addNote(TaskItem task, QString text) override;
    // An empty title lets the link's address name it.
    QCoro::Task<> addLink(TaskItem task, QString address, QString title) override;
    QCoro::Task<> renameTask(TaskItem task, QString title);
    QCoro::Task<> togglePriority(TaskItem task);
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> frequency);
    QCoro::Task<> toggleCompleted(TaskItem task);
    QCoro::Task<> deleteTask(TaskItem task);
    // Only the people who stay assigned keep the task's rank and working rows.
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) override;
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task);
    // Throws what the duplication throws; a copy made in a session still current goes last.
    QCoro::Task<TaskDuplicationOutcome> duplicateTask(TaskItem task, QString title);
    TaskRowMeta rowMeta(const TaskItem &task) const;

    // TaskDetailHost: the detail panel of an expanded card, and who may be assigned a card's task
    // (the project's assignable people, or the current assignees the directory knows when the
    // board does not hold the project). The panel's refused edits put the card back and leave
    // through detailWriteRefused, not as the board's error.
    const TaskPageEnvironment &environment() const override { return m_environment; }
    std::optional<TaskItem> taskWithId(const QUuid &id) const override { return heldTask(id); }
    std::optional<Project> projectForTask(const TaskItem &task) const override;
    void showWriteRefusal(const QString &message) override { emit detailWriteRefused(message); }
    QMetaObject::Connection followTasks(QObject *context, std::function<void()> changed) override;

signals:
    void loadStateChanged();
    // The lanes of these people changed; sent before rowsChanged() with the same rows.
    void lanesChanged(const QSet<QUuid> &personIds);
    // Any of the published rows, members, projects or `workingAsOf` changed.
    void rowsChanged();
    // The message of an edit that a card's detail panel wrote and the backend refused.
    void detailWriteRefused(const QString &message);

private:
    explicit TeamPipelineViewModel(TeamPipelineServices services);

    void apply(const QList<Project> &projects, const QList<TaskItem> &tasks, const QList<TaskPipelineRank> &ranks,
               const QList<TaskPipelineWorking> &working);
    // Access to the workspace was withdrawn: the page shows nothing of it until the next load.
    void forgetWorkspace();
    void setLoadState(LoadState state);
    void fail(const std::exception_ptr &error);
    std::optional<QString> viewerOrganizationName() const;
    // PipelineRowsHost: each publishes the board's rank and working rows and hands them to the store.
    void setRanks(QList<TaskPipelineRank> ranks) override;
    void setWorkingRows(QList<TaskPipelineWorking> rows) override;
    void setPipelineRows(QList<TaskPipelineRank> ranks, QList<TaskPipelineWorking> working) override;
    std::optional<PersonPipeline> laneOf(const QUuid &personId) const;
    std::shared_ptr<PipelineRowsHost> rowsHost();
    void setTasks(QList<TaskItem> tasks);
    // Brings the lanes up to the held rows and announces them. `changedTaskIds` names every task
    // changed since the last time; none: anything may have changed.
    void publishRows(const QSet<QUuid> *changedTaskIds);
    void setProjects(const QList<Project> &projects);
    // Moves the marks' cut-off to now and watches for the next mark to run out.
    void advanceWorkingAsOf();
    TaskRowTarget rowTarget() { return {this, this}; }

    TeamPipelineServices m_services;
    TaskPageEnvironment m_environment;
    std::unique_ptr<ActivityLogService> m_ownActivityLog;
    ActivityLogWriter &m_activityLog;
    PipelineRankWrites m_rankWrites;
    // The task rows' shared operations and their task repository: the card writes, completion
    // with its notices, pings, assignee writes and duplication.
    std::shared_ptr<TaskRowOperations> m_rowOperations;
    std::optional<TaskStoreSource> m_source;
    LoadState m_loadState;
    QList<TaskPipelineRank> m_ranks;
    QList<TaskPipelineWorking> m_workingRows;
    QList<TaskItem> m_tasks;
    QList<Profile> m_members;
    QHash<QUuid, Project> m_projectsById;
    std::optional<QList<SidebarSection>> m_sidebarSections;
    Timestamp m_workingAsOf;
    PipelineWorkingExpiry *m_expiry;
    PipelineLaneListModel *m_laneRows;
    PipelineBoardLanes m_board;
    quint64 m_projectsRevision = 0;
    QSet<QUuid> m_teamProjectIds;
    // The rows of a workspace were applied once: a store change can be applied by key.
    bool m_hasRows = false;
};
