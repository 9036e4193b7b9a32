#pragma once

#include "models/Comment.h"
#include "models/LinkEntry.h"
#include "models/Profile.h"
#include "models/Project.h"
#include "models/ProjectNote.h"
#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "models/TrackerStep.h"
#include "services/directory/PingOutcome.h"
#include "services/domain/TaskDuplicationOutcome.h"
#include "services/domain/TaskRowMeta.h"
#include "services/workspace/ProjectRepository.h"
#include "store/CommentStoreSource.h"
#include "store/MacStoreHydratable.h"
#include "store/TaskStoreSnapshot.h"
#include "store/TrackerStepStoreSource.h"
#include "viewmodels/projects/ProjectCommentEditor.h"
#include "viewmodels/projects/ProjectCommentListModel.h"
#include "viewmodels/projects/ProjectHubHost.h"
#include "viewmodels/projects/ProjectMemberEditor.h"
#include "viewmodels/projects/ProjectMilestoneEditor.h"
#include "viewmodels/projects/ProjectMilestoneListModel.h"
#include "viewmodels/projects/ProjectNotesAndLinksEditor.h"
#include "viewmodels/tasks/TaskBulkEditHost.h"
#include "viewmodels/tasks/TaskListRowModel.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ProjectHubServices;
class TaskRowOperations;
namespace zelvor::async {
class Throttler;
} // namespace zelvor::async

// The model behind one project page: the project, its open and completed tasks, milestones and
// comments as the workspace store holds them, the hub's writes (notes, links, comments and
// milestones), member changes, the task row operations and select mode. Made and wired by the
// store's factory; it re-reads the store on hydrate() and on each store revision that names its
// project or one of its tasks, and clears itself when the store says workspace access was lost.
// The milestones, the notes and links, and the member changes are its editors' jobs; the task row
// operations are shared with the task pages. GUI thread.
class ProjectDetailViewModel final : public QObject,
                                     public MacStoreHydratable,
                                     public TaskBulkEditHost,
                                     public ProjectHubHost {
    Q_OBJECT
    Q_PROPERTY(TaskListRowModel *activeRows READ activeRows CONSTANT)
    Q_PROPERTY(TaskListRowModel *completedRows READ completedRows CONSTANT)
    Q_PROPERTY(ProjectMilestoneListModel *milestones READ milestones CONSTANT)
    Q_PROPERTY(ProjectCommentListModel *comments READ comments CONSTANT)
    Q_PROPERTY(TaskViewLoadState loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(bool showCompleted READ showCompleted WRITE setShowCompleted NOTIFY showCompletedChanged)
    Q_PROPERTY(bool isSavingNotes READ isSavingNotes NOTIFY isSavingNotesChanged)
    Q_PROPERTY(bool isMutatingLinks READ isMutatingLinks NOTIFY isMutatingLinksChanged)
    Q_PROPERTY(bool isMutatingMembers READ isMutatingMembers NOTIFY isMutatingMembersChanged)
    Q_PROPERTY(bool isSelectMode READ isSelectMode WRITE setSelectMode NOTIFY isSelectModeChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIdTexts NOTIFY selectedIdsChanged)
    Q_PROPERTY(QString projectName READ projectName NOTIFY projectChanged)
    Q_PROPERTY(int milestoneCount READ milestoneCount NOTIFY trackerStepsChanged)
    Q_PROPERTY(int commentCount READ commentCount NOTIFY projectCommentsChanged)

public:
    using LoadState = TaskViewLoadState;
    static constexpr auto placeholderProjectName = "Project unavailable";

    explicit ProjectDetailViewModel(Project project, TaskPageEnvironment environment, QObject *parent = nullptr);
    ~ProjectDetailViewModel() override;

    // --- Published state ---
    const QList<TaskItem> &activeTasks() const { return m_activeTasks; }
    const QList<TaskItem> &completedTasks() const { return m_completedTasks; }
    const LoadState &loadState() const { return m_loadState; }
    bool showCompleted() const { return m_showCompleted; }
    void setShowCompleted(bool show);
    bool isSavingNotes() const { return m_notesAndLinks->isSavingNotes(); }
    bool isMutatingLinks() const { return m_notesAndLinks->isMutatingLinks(); }
    bool isMutatingMembers() const { return m_members->isMutatingMembers(); }
    const Project &project() const override { return m_project; }
    QString projectName() const { return m_project.name; }
    const QList<TrackerStep> &trackerSteps() const { return m_milestoneEditor->steps(); }
    int milestoneCount() const { return static_cast<int>(trackerSteps().size()); }
    const QList<Comment> &projectComments() const { return m_commentEditor->comments(); }
    int commentCount() const { return static_cast<int>(projectComments().size()); }
    bool isSelectMode() const { return m_isSelectMode; }
    void setSelectMode(bool on);
    const QSet<QUuid> &selectedIds() const { return m_selectedIds; }
    void setSelectedIds(QSet<QUuid> ids);
    TaskListRowModel *activeRows() const { return m_activeRows; }
    TaskListRowModel *completedRows() const { return m_completedRows; }
    ProjectMilestoneListModel *milestones() const { return m_milestones; }
    ProjectCommentListModel *comments() const { return m_comments; }

    // --- Store wiring (MacStoreHydratable and the store's factory) ---
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    std::optional<TrackerStepStoreSource> trackerStepStore;
    std::optional<CommentStoreSource> commentStore;

    // --- Hydration, loading and realtime ---
    void hydrate() override;
    void applyStoreChange(const MacStoreChange &change) override;
    QCoro::Task<> load(bool force);
    QCoro::Task<> loadIfNeeded();
    // Newest completion first; equal times by descending id text.
    static bool completedTaskOrder(const TaskItem &a, const TaskItem &b);
    static Project placeholderProject(const Project &shown);

    // --- Hub: comments and milestones ---
    QString commentAuthorName(const QUuid &userId) const;
    QCoro::Task<> addComment(QString text);
    QList<TrackerStep> upNextMilestones() const;
    QList<TrackerStep> completedMilestones() const;
    QCoro::Task<> addMilestone(QString title, std::optional<Timestamp> dueDate, std::optional<Timestamp> completedAt);
    QCoro::Task<> toggleMilestone(TrackerStep step);
    QCoro::Task<> renameMilestone(TrackerStep step, QString title);
    QCoro::Task<> setMilestoneDueDate(TrackerStep step, std::optional<Timestamp> dueDate);
    QCoro::Task<> setMilestoneCompletedDate(TrackerStep step, Timestamp completedAt);
    QCoro::Task<> deleteMilestone(TrackerStep step);

    // --- Hub: notes and links (queued, one project write at a time) ---
    QCoro::Task<> saveNotes(QList<ProjectNote> notes);
    QCoro::Task<> editNotes(ProjectNoteEdit edit);
    QCoro::Task<> addProjectLink(QString url, std::optional<QString> title);
    QCoro::Task<> removeProjectLink(int index);
    QCoro::Task<> removeLegacyLink(ProjectRepository::LegacyLink link);

    // --- Members ---
    QList<Profile> memberCandidates() const;
    QCoro::Task<bool> addMember(QUuid userId);
    QCoro::Task<> removeMember(QUuid userId);

    // --- Task rows ---
    void applyTaskUpdate(const TaskItem &task) override;
    void reportWriteFailure(const std::exception_ptr &error) override;
    TaskRowMeta rowMeta(const TaskItem &task) const;
    QList<Profile> assigneeChoices() const;
    QCoro::Task<> addSubtask(TaskItem task, QString text);
    QCoro::Task<> addNote(TaskItem task, QString text);
    QCoro::Task<> addLink(TaskItem task, QString url, QString title);
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds);
    QCoro::Task<> renameTask(TaskItem task, QString title);
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence);
    QCoro::Task<> toggleCompleted(TaskItem task);
    QCoro::Task<> completeTasks(QList<TaskItem> tasks);
    QCoro::Task<> togglePriority(TaskItem task);
    QCoro::Task<> markTasksPriority(QList<TaskItem> tasks);
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task);
    QCoro::Task<> deleteTask(TaskItem task);
    QCoro::Task<> deleteTasks(QList<TaskItem> tasks);
    QCoro::Task<TaskDuplicationOutcome> duplicateTask(TaskItem task, QString title);

    // --- Select mode and bulk assignee edits ---
    QList<TaskItem> selectedTasks() const;
    Q_INVOKABLE void beginSelecting();
    void togglePicked(const QUuid &taskId);
    Q_INVOKABLE void pruneSelection();
    QCoro::Task<> bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds);
    QCoro::Task<> bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds);

    // --- Entry points for QML: each starts the hub or member edit named, for the milestone or
    // person given by id text, and lets it run to its end; failures show through `loadState`. ---
    Q_INVOKABLE void submitComment(const QString &text);
    // An invalid due date leaves the milestone without one.
    Q_INVOKABLE void addMilestoneTitled(const QString &title, const QDateTime &dueDate);
    Q_INVOKABLE void toggleMilestoneById(const QString &milestoneId);
    Q_INVOKABLE void renameMilestoneById(const QString &milestoneId, const QString &title);
    Q_INVOKABLE void setMilestoneDueDateById(const QString &milestoneId, const QDateTime &dueDate);
    Q_INVOKABLE void deleteMilestoneById(const QString &milestoneId);
    // The notes card's edits, each applied in its turn to the notes as the earlier writes left
    // them: a new note, a note's new text, a note removed. An unreadable id changes nothing.
    Q_INVOKABLE void appendNoteText(const QString &content);
    Q_INVOKABLE void replaceNoteText(const QString &noteId, const QString &content);
    Q_INVOKABLE void removeNoteById(const QString &noteId);
    Q_INVOKABLE void addProjectLinkUrl(const QString &url, const QString &title);
    Q_INVOKABLE void removeProjectLinkAt(int index);
    Q_INVOKABLE void addMemberById(const QString &userId);
    Q_INVOKABLE void removeMemberById(const QString &userId);

    // --- Entry points for QML over the task rows: each finds the listed task by its id text and
    // starts the operation; an id of a task no longer listed does nothing ---
    Q_INVOKABLE void toggleCompletedTask(const QString &taskId);
    Q_INVOKABLE void togglePriorityOfTask(const QString &taskId);
    Q_INVOKABLE void togglePickedTask(const QString &taskId);
    // Leaves select mode and forgets the picks.
    Q_INVOKABLE void exitSelectMode() { endSelectMode(); }
    // The bulk assign popover's clicks: the person onto, or off, the picked tasks.
    Q_INVOKABLE void assignPicked(const QString &personId);
    Q_INVOKABLE void unassignPicked(const QString &personId);

    // Forced reloads this model started (for tests).
    int forcedLoadCount() const { return m_forcedLoads; }

signals:
    // The lists were set anew: every row may have changed.
    void activeTasksChanged();
    void completedTasksChanged();
    // A store revision changed these tasks' rows in the lists (and nothing else in them); their
    // rows in `activeRows` and `completedRows` already show it.
    void taskRowsChanged(const QSet<QUuid> &taskIds);
    void loadStateChanged();
    void showCompletedChanged();
    void isSavingNotesChanged();
    void isMutatingLinksChanged();
    void isMutatingMembersChanged();
    void projectChanged();
    void trackerStepsChanged();
    void projectCommentsChanged();
    void isSelectModeChanged();
    void selectedIdsChanged();
    // The directory moved: rows and the hub re-read names and avatars.
    void directoryChanged();

private:
    // Access to the workspace was withdrawn: the page shows nothing of it until the next load.
    void forgetWorkspace();
    // Hydration's parts: both task lists read in full (set and their rows published even when
    // equal to what is shown, with `republish`); milestones and comments; the load state.
    void readTasks(const TaskStoreSnapshot &snapshot, bool republish = false);
    void readHub(const TaskStoreSnapshot &snapshot);
    void finishHydration(const TaskStoreSnapshot &snapshot);
    std::optional<QSet<QUuid>> completedChangedSince(const TaskStoreSnapshot &snapshot) const;
    // The named tasks re-read by id; false when they cannot be, and the lists must be read in full.
    bool applyNamedTasks(const TaskStoreSnapshot &snapshot, const QSet<QUuid> &taskIds);
    void placeRowsOf(const QUuid &taskId);
    void setActiveTasks(QList<TaskItem> tasks);
    void setCompletedTasks(QList<TaskItem> tasks);
    void setLoadState(LoadState state);
    void setProject(Project project) override;
    void setTrackerSteps(QList<TrackerStep> steps);
    std::optional<TrackerStep> milestoneWithIdText(const QString &milestoneId) const;
    std::optional<TaskItem> listedTaskWithIdText(const QString &taskId) const;
    QStringList selectedIdTexts() const;
    void setProjectComments(QList<Comment> comments);
    void endSelectMode() override;
    void publishRows();
    void reportFailure(const std::exception_ptr &error) override;
    void startForcedLoad();
    QCoro::Task<> reloadAfterWrite() override;
    void connectEditors();
    // The page's side of the edits across the picked tasks (TaskBulkEditHost).
    void reportPartialFailure(const QString &message) override;
    std::function<void()> removeTaskRows(const QList<TaskItem> &tasks) override;
    void showTasksCompleting(const QList<TaskItem> &tasks) override;
    bool showTasksCompleted(const QList<TaskCompletionResult> &results) override;
    QHash<QUuid, Project> projectOfEach(const QList<TaskItem> &tasks) const;
    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }

    TaskPageEnvironment m_environment;
    std::shared_ptr<TaskRowOperations> m_operations;
    std::shared_ptr<ProjectHubServices> m_hub;
    zelvor::async::Throttler *m_directoryThrottle;
    TaskListRowModel *m_activeRows;
    TaskListRowModel *m_completedRows;
    ProjectMilestoneListModel *m_milestones;
    ProjectCommentListModel *m_comments;

    QList<TaskItem> m_activeTasks;
    QList<TaskItem> m_completedTasks;
    LoadState m_loadState;
    bool m_showCompleted = false;
    Project m_project;
    std::optional<TaskStoreSource> m_source;
    // The store's completed list of the project as last read, so a revision reads only what
    // changed in it.
    std::optional<StoreList<TaskItem>> m_completedBasis;
    bool m_isSelectMode = false;
    QSet<QUuid> m_selectedIds;
    int m_forcedLoads = 0;
    // Last, so they go first: their writes still in flight find them gone, not the page half torn down.
    std::unique_ptr<ProjectMilestoneEditor> m_milestoneEditor;
    std::unique_ptr<ProjectNotesAndLinksEditor> m_notesAndLinks;
    std::unique_ptr<ProjectMemberEditor> m_members;
    std::unique_ptr<ProjectCommentEditor> m_commentEditor;
};
