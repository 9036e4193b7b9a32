#pragma once

#include "models/CycleTracker.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/async/SingleFlight.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "services/domain/TaskRowMeta.h"
#include "store/CycleTrackerStoreSource.h"
#include "store/MacProjectStoreSource.h"
#include "store/MacStoreHydratable.h"
#include "store/StoreList.h"
#include "viewmodels/home/MacHomeRows.h"
#include "viewmodels/tasks/TaskDetailHost.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskRowHost.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <utility>

class ProjectRepository;
class TaskRowOperations;
class TrackersViewModel;
namespace zelvor::async {
class Throttler;
}

// The model behind My Home: the signed-in user's personal task bucket with its open and
// completed tasks, the user's other personal projects with their open tasks, and the trackers of
// those projects rolled to the current period, all rebuilt from the workspace store's snapshot.
// Its writes (bucket preparation, personal projects, task rows, tracker counts) go to the
// backend through the repositories and their results into the store. GUI thread.
class MacHomeModel final : public QObject, public MacStoreHydratable, public TaskRowHost, public TaskDetailHost {
    Q_OBJECT

public:
    using LoadState = TaskViewLoadState;
    // What a tracker row's count buttons do.
    enum class TrackerStep { addOne, removeOne, resetPeriod };

    static inline const QString projectUnavailableText =
        QStringLiteral("The task project is unavailable. Refresh and try again.");
    static constexpr std::chrono::milliseconds directoryThrottle{150};

    explicit MacHomeModel(TaskPageEnvironment environment, QObject *parent = nullptr);
    ~MacHomeModel() override;

    // --- Published state ---
    const LoadState &loadState() const { return m_loadState; }
    const QList<CycleTracker> &trackers() const { return m_rows.trackers; }
    const QList<TaskItem> &personalTasks() const { return m_rows.personalTasks; }
    const QList<TaskItem> &completedTasks() const { return m_rows.completedTasks; }
    bool completedIsKnown() const { return m_rows.completedIsKnown; }
    const QList<MacHomeProjectRow> &projectRows() const { return m_rows.projectRows; }
    bool hasPersonalProjects() const { return m_rows.hasPersonalProjects; }
    const std::optional<Project> &personalBucket() const { return m_rows.personalBucket; }
    const std::optional<QUuid> &expandedTaskId() const { return m_expandedTaskId; }
    bool showCompleted() const { return m_showCompleted; }
    const std::optional<QUuid> &deletingPersonalProjectId() const { return m_deletingPersonalProjectId; }
    // The snapshot's open tasks of personal projects as of the last rebuild.
    const StoreList<TaskItem> &personalActiveTasks() const { return m_personalActiveTasks; }
    TrackersViewModel &trackerEngine() const { return *m_trackerEngine; }
    const TaskPageEnvironment &environment() const override { return m_environment; }

    // --- Store wiring ---
    // The store's project hand-offs; set by the store's wiring.
    std::optional<MacProjectStoreSource> projectStore;
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override;
    void setCycleTrackerStore(std::optional<CycleTrackerStoreSource> store);
    void hydrate() override;
    void hydrate(Timestamp now);
    // The published rows for `user` from a snapshot that is ready with its personal tasks.
    void rebuild(const TaskStoreSnapshot &snapshot, const QUuid &user, Timestamp now);
    QCoro::Task<> loadIfNeeded();
    QCoro::Task<> reload();

    // --- Personal bucket and personal projects ---
    // The user's bucket, made in the backend when missing; callers that overlap share one
    // preparation. Throws MacHomeCreationError or the repository's error.
    QCoro::Task<Project> preparePersonalBucket();
    QCoro::Task<Project> createPersonalProject(QString name, QString icon, QString color);
    // Throws MacHomeDeletionError.
    QCoro::Task<Project> deletePersonalProject(QUuid id);

    // --- Task rows ---
    std::optional<Project> projectForTask(const TaskItem &task) const override;
    // What a task row shows beside the title: completion actor, assignees, status update count.
    TaskRowMeta rowMeta(const TaskItem &task) const;
    // The task as this page lists it (open, completed or under a project).
    std::optional<TaskItem> taskWithId(const QUuid &id) const override;
    void toggleExpanded(const QUuid &taskId);
    QCoro::Task<> toggleShowCompleted();
    QCoro::Task<> toggleCompleted(TaskItem task);
    QCoro::Task<> togglePriority(TaskItem task);
    QCoro::Task<> addSubtask(TaskItem task, QString text) override;
    QCoro::Task<> addNote(TaskItem task, QString text) override;
    // The link's address is the text made into a URL; its title is the host, or the address.
    QCoro::Task<> addLink(TaskItem task, QString text);
    // A task of a personal project keeps no assignees, whatever the ids.
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> ids) override;

    // --- TaskDetailHost: the detail panel of an expanded row ---
    // Without a title the link is named as addLink(task, text) names it.
    QCoro::Task<> addLink(TaskItem task, QString url, QString title) override;
    QMetaObject::Connection followTasks(QObject *context, std::function<void()> changed) override;

    // --- Trackers ---
    // Counts the tracker as the store holds it when the button is pressed, so quick presses
    // each count.
    QCoro::Task<> countTracker(QUuid trackerId, TrackerStep step);

    // --- TaskRowHost ---
    void applyTaskUpdate(const TaskItem &task) override;
    void reportWriteFailure(const std::exception_ptr &error) override;
    void showWriteRefusal(const QString &message) override;

signals:
    void loadStateChanged();
    // Any of trackers, personal tasks, completed tasks, project rows, the bucket or the
    // personal-project flag.
    void rowsChanged();
    void expandedTaskIdChanged();
    void showCompletedChanged();
    void deletingPersonalProjectIdChanged();
    // The directory moved: rows showing people read it again.
    void directoryChanged();

private:
    using BucketPreparation = std::pair<Project, QList<TaskItem>>;

    std::shared_ptr<TaskRowOperations> rowOperations();
    void setLoadState(LoadState state);
    void setDeletingPersonalProjectId(std::optional<QUuid> id);
    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }
    Timestamp now() const { return m_environment.calendar.now(); }
    std::optional<CycleTracker> storedTracker(const QUuid &id) const;
    static QCoro::Task<BucketPreparation> prepareBucketFor(std::shared_ptr<ProjectRepository> projects,
                                                           std::shared_ptr<TaskRowOperations> operations,
                                                           std::function<std::optional<QUuid>()> currentUserId,
                                                           QUuid user);

    TaskPageEnvironment m_environment;
    std::shared_ptr<TaskRowOperations> m_operations;
    std::shared_ptr<ProjectRepository> m_projects;
    std::unique_ptr<TrackersViewModel> m_trackerEngine;
    std::unique_ptr<zelvor::async::Throttler> m_directoryThrottle;
    std::optional<TaskStoreSource> m_source;

    LoadState m_loadState;
    MacHomeRows m_rows;
    std::optional<QUuid> m_expandedTaskId;
    bool m_showCompleted = false;
    std::optional<QUuid> m_deletingPersonalProjectId;
    bool m_isCreatingPersonalProject = false;
    StoreList<TaskItem> m_personalActiveTasks;
    zelvor::async::SingleFlight<QUuid, BucketPreparation> m_bucketPreparations;
};
