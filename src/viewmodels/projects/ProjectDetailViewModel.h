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
#include "viewmodels/projects/ProjectHubRequests.h"
#include "viewmodels/projects/ProjectMemberEditor.h"
#include "viewmodels/projects/ProjectMilestoneEditor.h"
#include "viewmodels/projects/ProjectMilestoneListModel.h"
#include "viewmodels/projects/ProjectNotesAndLinksEditor.h"
#include "viewmodels/projects/ProjectTaskCommands.h"
#include "viewmodels/projects/ProjectTaskLists.h"
#include "viewmodels/projects/ProjectTaskRevision.h"
#include "viewmodels/tasks/TaskBulkEditHost.h"
#include "viewmodels/tasks/TaskDetailHost.h"
#include "viewmodels/tasks/TaskListRowModel.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskViewLoadState.h"
#include "viewmodels/tasks/TasksPagePicks.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ProjectHubServices;
namespace zelvor::async {
class Throttler;
} // namespace zelvor::async

// The model behind one project page: the project, its open and completed tasks, milestones and
// comments as the workspace store holds them, the hub's writes (notes, links, comments and
// milestones), member changes, the task row operations and select mode. Made and wired by the
// store's factory; it re-reads the store on hydrate() and on each store revision that names its
// project or one of its tasks, and clears itself when the store says workspace access was lost.
// The milestones, the notes and links, and the member changes are its editors' jobs; the task row
// operations are shared with the task pages, and so is the detail panel of an expanded row. GUI
// thread.
class ProjectDetailViewModel final : public QObject,
                                     public MacStoreHydratable,
                                     public TaskBulkEditHost,
                                     public TaskDetailHost,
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
    Q_PROPERTY(bool isSelectMode READ isSelectMode NOTIFY isSelectModeChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIdTexts NOTIFY selectedIdsChanged)
    Q_PROPERTY(QString projectName READ projectName NOTIFY projectChanged)
    Q_PROPERTY(int commentCount READ commentCount NOTIFY projectCommentsChanged)
    // The store holds the project's comments: until then the comments card shows its band alone.
    Q_PROPERTY(bool commentsKnown READ commentsKnown NOTIFY projectCommentsChanged)
    // The workspace's feeds (milestones among them) have been read: until then the milestones
    // card shows its band alone.
    Q_PROPERTY(bool milestonesKnown READ milestonesKnown NOTIFY milestonesKnownChanged)

public:
    using LoadState = TaskViewLoadState;
    static constexpr auto placeholderProjectName = "Project unavailable";

    explicit ProjectDetailViewModel(Project project, TaskPageEnvironment environment, QObject *parent = nullptr);
    ~ProjectDetailViewModel() override;

    // --- Published state ---
    const QList<TaskItem> &activeTasks() const { return m_lists.active(); }
    const QList<TaskItem> &completedTasks() const { return m_lists.completed(); }
    const LoadState &loadState() const { return m_loadState; }
    bool showCompleted() const { return m_showCompleted; }
    void setShowCompleted(bool show);
    bool isSavingNotes() const { return m_notesAndLinks->isSavingNotes(); }
    bool isMutatingLinks() const { return m_notesAndLinks->isMutatingLinks(); }
    bool isMutatingMembers() const { return m_members->isMutatingMembers(); }
    const Project &project() const override { return m_project; }
    QString projectName() const { return m_project.name; }
    const QList<TrackerStep> &trackerSteps() const { return m_milestoneEditor->steps(); }
    const QList<Comment> &projectComments() const { return m_commentEditor->comments(); }
    int commentCount() const { return static_cast<int>(projectComments().size()); }
    bool commentsKnown() const { return m_commentsKnown; }
    bool milestonesKnown() const { return m_milestonesKnown; }
    bool isSelectMode() const { return m_picks.isSelectMode(); }
    const QSet<QUuid> &selectedIds() const { return m_picks.ids(); }
    TaskListRowModel *activeRows() const { return m_activeRows; }
    TaskListRowModel *completedRows() const { return m_completedRows; }
    ProjectMilestoneListModel *milestones() const { return m_milestones; }
    ProjectCommentListModel *comments() const { return m_comments; }
    // The calendar the page's dates are told in.
    const CalendarContext &calendar() const { return m_environment.calendar; }
    // The rows' pipeline marks and latest updates as the store last held them.
    const ProjectTaskRevision::Marks &rowMarks() const { return m_marks; }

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
    static Project placeholderProject(const Project &shown);

    // --- Hub: comments and milestones (their editors' writes) ---
    QString commentAuthorName(const QUuid &userId) const { return m_commentEditor->authorName(userId); }
    std::optional<Profile> commentAuthor(const QUuid &userId) const { return m_commentEditor->author(userId); }
    QCoro::Task<> addComment(QString text) { return m_commentEditor->addComment(std::move(text), commentStore); }
    QList<TrackerStep> upNextMilestones() const { return m_milestoneEditor->upNextMilestones(); }
    QList<TrackerStep> completedMilestones() const { return m_milestoneEditor->completedMilestones(); }
    QCoro::Task<> addMilestone(QString title, std::optional<Timestamp> dueDate, std::optional<Timestamp> completedAt)
    {
        return m_milestoneEditor->addMilestone(std::move(title), dueDate, completedAt, trackerStepStore);
    }
    QCoro::Task<> toggleMilestone(TrackerStep step)
    {
        return m_milestoneEditor->toggleMilestone(std::move(step), trackerStepStore);
    }
    QCoro::Task<> renameMilestone(TrackerStep step, QString title)
    {
        return m_milestoneEditor->renameMilestone(std::move(step), std::move(title), trackerStepStore);
    }
    QCoro::Task<> setMilestoneDueDate(TrackerStep step, std::optional<Timestamp> dueDate)
    {
        return m_milestoneEditor->setMilestoneDueDate(std::move(step), dueDate, trackerStepStore);
    }
    QCoro::Task<> setMilestoneCompletedDate(TrackerStep step, Timestamp completedAt)
    {
        return m_milestoneEditor->setMilestoneCompletedDate(std::move(step), completedAt, trackerStepStore);
    }
    QCoro::Task<> deleteMilestone(TrackerStep step)
    {
        return m_milestoneEditor->deleteMilestone(std::move(step), trackerStepStore);
    }

    // --- Hub: notes and links (queued, one project write at a time) ---
    QCoro::Task<> saveNotes(QList<ProjectNote> notes) { return m_notesAndLinks->saveNotes(std::move(notes)); }
    QCoro::Task<> editNotes(ProjectNoteEdit edit) { return m_notesAndLinks->editNotes(std::move(edit)); }
    QCoro::Task<> addProjectLink(QString url, std::optional<QString> title)
    {
        return m_notesAndLinks->addProjectLink(std::move(url), std::move(title));
    }
    QCoro::Task<> removeProjectLink(int index) { return m_notesAndLinks->removeProjectLink(index); }
    QCoro::Task<> removeLegacyLink(ProjectRepository::LegacyLink link)
    {
        return m_notesAndLinks->removeLegacyLink(std::move(link));
    }

    // --- Members ---
    QList<Profile> memberCandidates() const { return m_members->memberCandidates(); }
    QCoro::Task<bool> addMember(QUuid userId) { return m_members->addMember(userId); }
    QCoro::Task<> removeMember(QUuid userId) { return m_members->removeMember(userId); }

    // --- Task rows ---
    void applyTaskUpdate(const TaskItem &task) override;
    void reportWriteFailure(const std::exception_ptr &error) override;
    TaskRowMeta rowMeta(const TaskItem &task) const;
    // Nobody for a personal project.
    QList<Profile> assigneeChoices() const;
    // The task row writes are the commands'; the project page's own step is listing a duplicate.
    QCoro::Task<> addSubtask(TaskItem task, QString text) override
    {
        return m_taskCommands.addSubtask(std::move(task), std::move(text));
    }
    QCoro::Task<> addNote(TaskItem task, QString text) override
    {
        return m_taskCommands.addNote(std::move(task), std::move(text));
    }
    QCoro::Task<> addLink(TaskItem task, QString url, QString title) override
    {
        return m_taskCommands.addLink(std::move(task), std::move(url), std::move(title));
    }
    QCoro::Task<> setAssignees(TaskItem task, QList<QUuid> assigneeIds) override
    {
        return m_taskCommands.setAssignees(std::move(task), std::move(assigneeIds));
    }

    // --- TaskDetailHost: the detail panel of an expanded row ---
    const TaskPageEnvironment &environment() const override { return m_environment; }
    // An open or completed task the page lists.
    std::optional<TaskItem> taskWithId(const QUuid &id) const override;
    std::optional<Project> projectForTask(const TaskItem &) const override { return m_project; }
    QList<Profile> assigneeChoices(const TaskItem &) const override { return assigneeChoices(); }
    // The panel's edits come back as row updates; a refused edit becomes the page's error.
    void showWriteRefusal(const QString &message) override;
    QMetaObject::Connection followTasks(QObject *context, std::function<void()> changed) override;
    QCoro::Task<> renameTask(TaskItem task, QString title)
    {
        return m_taskCommands.renameTask(std::move(task), std::move(title));
    }
    QCoro::Task<> setDueDate(TaskItem task, std::optional<Timestamp> dueDate,
                             std::optional<TaskRecurrenceFrequency> recurrence)
    {
        return m_taskCommands.setDueDate(std::move(task), dueDate, recurrence);
    }
    QCoro::Task<> toggleCompleted(TaskItem task) { return m_taskCommands.toggleCompleted(std::move(task)); }
    QCoro::Task<> completeTasks(QList<TaskItem> tasks) { return m_taskCommands.completeTasks(std::move(tasks)); }
    QCoro::Task<> togglePriority(TaskItem task) { return m_taskCommands.togglePriority(std::move(task)); }
    QCoro::Task<> markTasksPriority(QList<TaskItem> tasks)
    {
        return m_taskCommands.markTasksPriority(std::move(tasks));
    }
    QCoro::Task<PingOutcome> pingAssignees(TaskItem task) { return m_taskCommands.pingAssignees(std::move(task)); }
    QCoro::Task<> deleteTask(TaskItem task) { return m_taskCommands.deleteTask(std::move(task)); }
    QCoro::Task<> deleteTasks(QList<TaskItem> tasks) { return m_taskCommands.deleteTasks(std::move(tasks)); }
    QCoro::Task<TaskDuplicationOutcome> duplicateTask(TaskItem task, QString title);

    // --- Select mode and bulk assignee edits ---
    QList<TaskItem> selectedTasks() const;
    // Select mode on with nothing picked.
    Q_INVOKABLE void beginSelecting() { announcePicks(m_picks.enter()); }
    void togglePicked(const QUuid &taskId) { announcePicks(m_picks.toggle(taskId)); }
    // Select mode on, and every listed task picked beside the picks already made.
    void pickAllListed();
    Q_INVOKABLE void pruneSelection();
    QCoro::Task<> bulkAssign(QList<TaskItem> tasks, QList<QUuid> personIds)
    {
        return m_taskCommands.bulkAssign(std::move(tasks), std::move(personIds));
    }
    QCoro::Task<> bulkUnassign(QList<TaskItem> tasks, QSet<QUuid> personIds)
    {
        return m_taskCommands.bulkUnassign(std::move(tasks), std::move(personIds));
    }

    // --- Entry points for QML: each starts the hub or member edit named, for the milestone or
    // person given by id text, and lets it run to its end; failures show through `loadState`. ---
    Q_INVOKABLE void submitComment(const QString &text) { m_hubRequests.submitComment(text, commentStore); }
    // The milestones composer's "Add": the due date as picked, the completed date already at noon.
    void addDraftedMilestone(const QString &title, std::optional<Timestamp> dueDate,
                             std::optional<Timestamp> completedAt)
    {
        m_hubRequests.addMilestone(title, dueDate, completedAt, trackerStepStore);
    }
    Q_INVOKABLE void toggleMilestoneById(const QString &milestoneId)
    {
        m_hubRequests.toggleMilestone(milestoneId, trackerStepStore);
    }
    Q_INVOKABLE void renameMilestoneById(const QString &milestoneId, const QString &title)
    {
        m_hubRequests.renameMilestone(milestoneId, title, trackerStepStore);
    }
    Q_INVOKABLE void setMilestoneDueDateById(const QString &milestoneId, const QDateTime &dueDate)
    {
        m_hubRequests.setMilestoneDueDate(milestoneId, dueDate, trackerStepStore);
    }
    // The milestone menu's "Remove Due Date".
    Q_INVOKABLE void removeMilestoneDueDateById(const QString &milestoneId)
    {
        setMilestoneDueDateById(milestoneId, QDateTime());
    }
    // A date picked on a milestone's date line (invalid for "Clear"): an open milestone's due
    // date as picked, a done one's completed date at noon of the picked day.
    Q_INVOKABLE void pickMilestoneDate(const QString &milestoneId, const QDateTime &picked)
    {
        m_hubRequests.pickMilestoneDate(milestoneId, picked, m_environment.calendar, trackerStepStore);
    }
    Q_INVOKABLE void deleteMilestoneById(const QString &milestoneId)
    {
        m_hubRequests.deleteMilestone(milestoneId, trackerStepStore);
    }
    // The notes card's edits, each applied in its turn to the notes as the earlier writes left
    // them: a new note, a note's new text, a note removed. An unreadable id changes nothing.
    Q_INVOKABLE void appendNoteText(const QString &content) { m_hubRequests.appendNote(content); }
    Q_INVOKABLE void replaceNoteText(const QString &noteId, const QString &content)
    {
        m_hubRequests.replaceNote(noteId, content);
    }
    Q_INVOKABLE void removeNoteById(const QString &noteId) { m_hubRequests.removeNote(noteId); }
    Q_INVOKABLE void addProjectLinkUrl(const QString &url, const QString &title) { m_hubRequests.addLink(url, title); }
    Q_INVOKABLE void removeProjectLinkAt(int index) { m_hubRequests.removeLink(index); }
    Q_INVOKABLE void addMemberById(const QString &userId) { m_hubRequests.addMember(userId); }
    Q_INVOKABLE void removeMemberById(const QString &userId) { m_hubRequests.removeMember(userId); }

    // --- Entry points for QML over the task rows: each finds the listed task by its id text and
    // starts the operation; an id of a task no longer listed does nothing ---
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
    // Any of the three above: a listed task may have changed.
    void listedTasksChanged();
    // A store revision changed the pipeline marks or latest updates of these listed tasks.
    void taskMarksChanged(const QSet<QUuid> &taskIds);
    void loadStateChanged();
    void showCompletedChanged();
    void isSavingNotesChanged();
    void isMutatingLinksChanged();
    void isMutatingMembersChanged();
    void projectChanged();
    void projectCommentsChanged();
    void milestonesKnownChanged();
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
    void readMarks(const TaskStoreSnapshot &snapshot);
    // The named tasks re-read by id; false when they cannot be, and the lists must be read in full.
    bool applyNamedTasks(const TaskStoreSnapshot &snapshot, const QSet<QUuid> &taskIds);
    void announceLists(ProjectTaskLists::Set set);
    void setActiveTasks(QList<TaskItem> tasks);
    void setCompletedTasks(QList<TaskItem> tasks);
    void setLoadState(LoadState state);
    void setProject(Project project) override;
    void setTrackerSteps(QList<TrackerStep> steps);
    QStringList selectedIdTexts() const { return m_picks.idTexts(); }
    void announcePicks(TasksPagePicks::Change change);
    void setProjectComments(QList<Comment> comments);
    void endSelectMode() override;
    void publishRows();
    void reportFailure(const std::exception_ptr &error) override;
    QCoro::Task<> reloadAfterWrite() override;
    void connectEditors();
    // The page's side of the edits across the picked tasks (TaskBulkEditHost).
    void reportPartialFailure(const QString &message) override;
    std::function<void()> removeTaskRows(const QList<TaskItem> &tasks) override;
    void showTasksCompleting(const QList<TaskItem> &tasks) override;
    bool showTasksCompleted(const QList<TaskCompletionResult> &results) override;

    TaskPageEnvironment m_environment;
    std::shared_ptr<ProjectHubServices> m_hub;
    zelvor::async::Throttler *m_directoryThrottle;
    TaskListRowModel *m_activeRows;
    TaskListRowModel *m_completedRows;
    ProjectMilestoneListModel *m_milestones;
    ProjectCommentListModel *m_comments;

    LoadState m_loadState;
    bool m_showCompleted = false;
    Project m_project;
    std::optional<TaskStoreSource> m_source;
    TasksPagePicks m_picks;
    // After the project and the picks: its rows read both.
    ProjectTaskLists m_lists;
    ProjectTaskCommands m_taskCommands;
    ProjectTaskRevision::Marks m_marks;
    int m_forcedLoads = 0;
    bool m_commentsKnown = false;
    bool m_milestonesKnown = false;
    // Last, so they go first: their writes still in flight find them gone, not the page half torn down.
    std::unique_ptr<ProjectMilestoneEditor> m_milestoneEditor;
    std::unique_ptr<ProjectNotesAndLinksEditor> m_notesAndLinks;
    std::unique_ptr<ProjectMemberEditor> m_members;
    std::unique_ptr<ProjectCommentEditor> m_commentEditor;
    // After the editors it starts edits on.
    ProjectHubRequests m_hubRequests;
};
