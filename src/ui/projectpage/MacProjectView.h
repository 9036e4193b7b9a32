#pragma once

#include "ui/projectpage/MacMemberAvatarStack.h"
#include "ui/projectpage/MacMilestoneComposer.h"
#include "ui/projectpage/MacMilestoneDatePicker.h"
#include "ui/projectpage/MacProjectColumn.h"
#include "ui/projectpage/MacProjectColumnModel.h"
#include "ui/projectpage/MacProjectCommentComposer.h"
#include "ui/projectpage/MacProjectHubActions.h"
#include "ui/projectpage/MacProjectLinkComposer.h"
#include "ui/projectpage/MacProjectLinkListModel.h"
#include "ui/projectpage/MacProjectNotesCard.h"
#include "ui/projectpage/MacProjectPageTexts.h"
#include "ui/projectpage/MacProjectPresentationMemory.h"
#include "ui/projectpage/MacProjectReveal.h"
#include "ui/projectpage/MacProjectRevealRunner.h"
#include "ui/projectpage/MacProjectRevealSteps.h"
#include "ui/projectpage/MacProjectViewOptions.h"
#include "ui/taskpages/MacTaskDeleteConfirmation.h"
#include "ui/taskpages/MacTaskExpansion.h"
#include "ui/taskpages/MacTasksListRowState.h"
#include "ui/taskpages/MacTasksPageCommandResponder.h"
#include "ui/taskpages/MacTasksPageRowMenus.h"
#include "ui/taskpages/MacTasksPageTexts.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskrows/MacBulkAssignRoster.h"
#include "ui/taskrows/MacTaskContextMenu.h"

#include "viewmodels/projects/ProjectDetailViewModel.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;
class MacDayClock;
class MacNotificationTaskResolver;
class MacProjectMemberStackFeed;
class MacShellSession;
class MacStoreRevisionHydrator;
class MacTaskMoveWriter;
class MacTaskPagePresentationMemory;
class MacTasksPageMenuActions;
class PipelineRankStore;

// The project page behind its view: the view state over the project's view model (which owns the
// project, its rows, the picks and the load state). It keeps the task column's rows current from
// the model, holds expansion, renaming, the completed section and the toast, answers the Task
// menu, and is the view's one entry point for every row, bulk and toolbar action. Its view
// options, delete confirmation, header avatar feed and reveals are their own types'. GUI thread.
class MacProjectView : public QObject, private MacTasksListRowState, private MacProjectRevealSteps {
    Q_OBJECT
    Q_PROPERTY(ProjectDetailViewModel *model READ model CONSTANT)
    Q_PROPERTY(MacProjectColumnModel *column READ column CONSTANT)
    Q_PROPERTY(MacProjectLinkListModel *links READ links CONSTANT)
    Q_PROPERTY(MacProjectLinkComposer *linkComposer READ linkComposer CONSTANT)
    Q_PROPERTY(MacProjectCommentComposer *commentComposer READ commentComposer CONSTANT)
    Q_PROPERTY(MacProjectNotesCard *notes READ notes CONSTANT)
    Q_PROPERTY(MacMemberAvatarStack *memberStack READ memberStack CONSTANT)
    Q_PROPERTY(MacMilestoneDatePicker *milestonePicker READ milestonePicker CONSTANT)
    Q_PROPERTY(MacMilestoneComposer *milestoneComposer READ milestoneComposer CONSTANT)
    Q_PROPERTY(ProjectMilestoneListModel *milestoneRows READ milestoneRows CONSTANT)
    Q_PROPERTY(QVariant projectColor READ projectColor NOTIFY projectChanged)
    Q_PROPERTY(QObject *commands READ commandsObject CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY projectChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY tasksChanged)
    Q_PROPERTY(QString newTaskHelp READ newTaskHelp NOTIFY projectChanged)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY contentChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY contentChanged)
    Q_PROPERTY(bool tasksExpanded READ tasksExpanded NOTIFY sectionsChanged)
    Q_PROPERTY(bool milestonesExpanded READ milestonesExpanded NOTIFY sectionsChanged)
    Q_PROPERTY(bool trackersExpanded READ trackersExpanded NOTIFY sectionsChanged)
    Q_PROPERTY(bool showsCompletedSection READ showsCompletedSection NOTIFY completedSectionChanged)
    Q_PROPERTY(QString completedToggleSymbol READ completedToggleSymbol NOTIFY completedSectionChanged)
    Q_PROPERTY(QString completedToggleHelp READ completedToggleHelp NOTIFY completedSectionChanged)
    Q_PROPERTY(bool showsUpdatesOnTasks READ showsUpdatesOnTasks WRITE setShowsUpdatesOnTasks NOTIFY viewOptionsChanged)
    Q_PROPERTY(bool showsTrackers READ showsTrackers WRITE setShowsTrackers NOTIFY viewOptionsChanged)
    Q_PROPERTY(bool isSelectMode READ isSelectMode NOTIFY selectionChanged)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectButtonSymbol READ selectButtonSymbol NOTIFY selectionChanged)
    Q_PROPERTY(QString selectButtonHelp READ selectButtonHelp NOTIFY selectionChanged)
    Q_PROPERTY(bool isAssignPopoverOpen READ isAssignPopoverOpen WRITE setAssignPopoverOpen NOTIFY assignPopoverChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged)
    Q_PROPERTY(bool isDeleteConfirmPresented READ isDeleteConfirmPresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)
    Q_PROPERTY(bool isTrackerNoticePresented READ isTrackerNoticePresented NOTIFY trackerNoticeChanged)
    Q_PROPERTY(QString trackerNoticeTitle READ trackerNoticeTitle CONSTANT)
    Q_PROPERTY(QString trackerNoticeMessage READ trackerNoticeMessage NOTIFY trackerNoticeChanged)
    Q_PROPERTY(QString scrollKey READ scrollKey NOTIFY projectChanged)
    // False for a personal project: its tasks are nobody else's.
    Q_PROPERTY(bool allowsAssignment READ allowsAssignment NOTIFY projectChanged)

public:
    using Section = MacProjectPresentationMemory::Section;

    struct Parts {
        QUuid userId;
        std::unique_ptr<ProjectDetailViewModel> model;
        // Completed tasks, pipeline ranks and previews; its revisions reach the model. None in
        // component tests.
        MacDataStore *store = nullptr;
        DirectoryStore *directory = nullptr;
        MacProjectPresentationMemory *projectMemory = nullptr;
        MacTaskPagePresentationMemory *taskMemory = nullptr;
        // Reveal requests, refresh requests and quick adds.
        MacShellSession *session = nullptr;
        // The row menus' project picker headings.
        std::optional<QList<SidebarSection>> sidebarSections;
        // What the row menus' pipeline entries and moves write with; none in component tests.
        PipelineRankStore *pipelineRanks = nullptr;
        MacTaskMoveWriter *moveWriter = nullptr;
        ActivityLogWriter *activityLog = nullptr;
        // The application's day clock: the page's present (its offset included) and the day whose
        // turn redraws the milestones' overdue dates. Without one, the model's calendar clock.
        MacDayClock *dayClock = nullptr;
        // Looks up a clicked notification's task that the page does not hold.
        MacNotificationTaskResolver *notificationTasks = nullptr;
    };

    explicit MacProjectView(Parts parts, QObject *parent = nullptr);
    ~MacProjectView() override;

    ProjectDetailViewModel *model() const { return m_model.get(); }
    MacProjectColumnModel *column() const { return m_column; }
    MacProjectLinkListModel *links() const { return m_hub->links(); }
    MacProjectLinkComposer *linkComposer() const { return m_hub->linkComposer(); }
    MacProjectCommentComposer *commentComposer() const { return m_hub->commentComposer(); }
    MacProjectNotesCard *notes() const { return m_hub->notes(); }
    MacMemberAvatarStack *memberStack() const { return m_memberStack; }
    MacMilestoneDatePicker *milestonePicker() const { return m_hub->milestonePicker(); }
    MacMilestoneComposer *milestoneComposer() const { return m_milestoneComposer; }
    // Opens the calendar popover of the milestone's date line, on the date the line shows.
    Q_INVOKABLE void openMilestoneDate(const QString &milestoneId) { m_hub->openMilestoneDate(milestoneId); }
    // The milestones card's rows: the open milestones, then the completed ones.
    ProjectMilestoneListModel *milestoneRows() const { return m_model->milestones(); }
    QVariant projectColor() const;
    MacTaskExpansion &expansion() { return m_expansion; }
    MacTaskCommandTarget &commands() { return m_commandResponder.target(); }
    const QUuid &userId() const { return m_userId; }
    // The page's present, read at each use: the day clock's time, offset included.
    Timestamp now() const { return m_calendar.now(); }

    QString title() const { return m_model->projectName(); }
    QString subtitle() const;
    QString newTaskHelp() const { return MacProjectPageTexts::newTaskHelp(m_model->projectName()); }
    QString content() const;
    QString errorTitle() const { return MacProjectPageTexts::errorTitle(m_model->projectName()); }
    QString errorMessage() const;
    const QSet<Section> &collapsedSections() const { return m_options.collapsedSections(); }
    bool tasksExpanded() const { return m_options.isExpanded(Section::tasks); }
    bool milestonesExpanded() const { return m_options.isExpanded(Section::milestones); }
    bool trackersExpanded() const { return m_options.isExpanded(Section::trackers); }
    bool showsCompletedSection() const { return m_showsCompletedSection; }
    QString completedToggleSymbol() const
    {
        return MacProjectPageTexts::completedToggleSymbol(m_showsCompletedSection);
    }
    QString completedToggleHelp() const { return MacProjectPageTexts::completedToggleHelp(m_showsCompletedSection); }
    bool showsUpdatesOnTasks() const { return !m_options.hidesTaskUpdates(); }
    void setShowsUpdatesOnTasks(bool shown);
    bool showsTrackers() const { return !m_options.hidesTrackers(); }
    void setShowsTrackers(bool shown);
    bool isSelectMode() const { return m_model->isSelectMode(); }
    int pickedCount() const { return static_cast<int>(m_model->selectedTasks().size()); }
    QString selectButtonSymbol() const { return MacTasksPageTexts::selectButtonSymbol(isSelectMode()); }
    QString selectButtonHelp() const { return MacTasksPageTexts::selectButtonHelp(isSelectMode()); }
    const QString &status() const { return m_toast->message(); }
    bool statusIsError() const { return m_toast->isError(); }
    bool isDeleteConfirmPresented() const { return m_deletion.isPresented(); }
    QString deleteTitle() const { return m_deletion.title(); }
    QString deleteMessage() const { return m_deletion.message(); }
    bool isTrackerNoticePresented() const { return m_trackerNotice.has_value(); }
    QString trackerNoticeTitle() const { return MacProjectPageTexts::trackerNoticeTitle; }
    QString trackerNoticeMessage() const
    {
        return m_trackerNotice ? MacProjectPageTexts::trackerNoticeMessage(*m_trackerNotice) : QString();
    }
    QString scrollKey() const { return MacProjectPageTexts::scrollKey(m_model->project().id); }
    bool allowsAssignment() const;
    MacTasksPageToast &toast() { return *m_toast; }
    void setSidebarSections(std::optional<QList<SidebarSection>> sections) { m_sidebarSections = std::move(sections); }
    const std::optional<QUuid> &renamingTaskId() const { return m_renamingTaskId; }
    bool didRequestCompletedForReveal() const { return m_reveal->didRequestCompleted(); }

    // --- Lifecycle ---
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void showStatus(const QString &message, bool isError) override;
    // Opens a link of the links card; checked again, so only what the link rules accept ever
    // reaches the desktop.
    Q_INVOKABLE void openLink(const QString &openableUrl) { m_hub->openLink(openableUrl); }
    // The links card's remove button of the older website ("website") or media ("media") field.
    Q_INVOKABLE void removeLegacyLink(const QString &source) { m_hub->removeLegacyLink(source); }
    // A comment's age in the short relative style ("5 min. ago").
    Q_INVOKABLE QString commentTime(const QDateTime &createdAt) const { return m_hub->commentTime(createdAt); }

    // --- Sections and toolbar ---
    void setSectionExpanded(Section section, bool expanded);
    Q_INVOKABLE void toggleTasksSection() { setSectionExpanded(Section::tasks, !tasksExpanded()); }
    Q_INVOKABLE void toggleMilestones() { setSectionExpanded(Section::milestones, !milestonesExpanded()); }
    Q_INVOKABLE void toggleTrackers() { setSectionExpanded(Section::trackers, !trackersExpanded()); }
    Q_INVOKABLE void setShowsCompletedSection(bool shown);
    Q_INVOKABLE void toggleCompletedGroup() { m_model->setShowCompleted(!m_model->showCompleted()); }
    Q_INVOKABLE void toggleSelectionMode();
    Q_INVOKABLE void exitSelectionMode() { m_model->exitSelectMode(); }
    Q_INVOKABLE void requestNewTask();

    // --- Rows ---
    Q_INVOKABLE void tapRow(const QString &taskId);
    Q_INVOKABLE void toggleCompleteOf(const QString &taskId);
    Q_INVOKABLE void togglePriorityOf(const QString &taskId);
    Q_INVOKABLE void commitRename(const QString &taskId, const QString &title);
    Q_INVOKABLE void cancelRename() { setRenamingTaskId(std::nullopt); }
    void toggleTaskExpansion(const TaskItem &task);

    // --- Context menu ---
    // The shared task menu of a listed task's row: on a picked row in select mode it acts on
    // every picked task, else on the row's own. None when the task is not listed.
    std::optional<MacTaskContextMenu> contextMenuFor(const QString &taskId) const;
    MacTaskMenuActions &menuActions();

    // --- Select mode and the bulk bar ---
    Q_INVOKABLE void bulkComplete();
    Q_INVOKABLE void bulkPriority();
    Q_INVOKABLE void bulkDelete() { requestDeletion(m_model->selectedTasks()); }
    bool isAssignPopoverOpen() const { return m_isAssignPopoverOpen; }
    void setAssignPopoverOpen(bool open);
    // Who the bulk bar's Assign popover offers and how many picked tasks each is on; it changes
    // with the picks and their rows (bulkAssignRosterChanged). Its clicks come back through
    // assignPicked() and unassignPicked().
    MacBulkAssignRoster bulkAssignRoster() const;
    Q_INVOKABLE void assignPicked(const QString &personId) { m_model->assignPicked(personId); }
    Q_INVOKABLE void unassignPicked(const QString &personId) { m_model->unassignPicked(personId); }
    QList<TaskItem> commandTargetTasks() const;

    // --- Trackers ---
    // A tracker was created with a notice (the project's tracker marker was not written): the
    // "Tracker created" alert shows it until dismissed by any means.
    Q_INVOKABLE void presentTrackerNotice(const QString &notice);
    Q_INVOKABLE void dismissTrackerNotice();

    // --- Deletion ---
    void requestDeletion(const QList<TaskItem> &tasks);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

    // --- Task menu ---
    void publishCommandState();
    void performCommand(MacTaskCommandTarget::Command command);
    Q_INVOKABLE void performPendingCommand();

    // --- Reveal ---
    // One attempt to carry out the session's pending reveal on this page; false when there is
    // none for this project.
    bool revealPendingTask() { return m_reveal->revealPending(); }
    // The task column's first appearance for this page: tries the pending reveal once. True when a
    // reveal for this project is pending or was just carried out, so the column's remembered
    // offset gives way to it; false on every later call.
    Q_INVOKABLE bool restoreProjectScrollOnce();

signals:
    void projectChanged();
    void tasksChanged();
    void contentChanged();
    void sectionsChanged();
    void completedSectionChanged();
    void viewOptionsChanged();
    void selectionChanged();
    void statusChanged();
    void deleteChanged();
    void trackerNoticeChanged();
    void renamingChanged();
    void assignPopoverChanged();
    void bulkAssignRosterChanged();
    void quickAddRequested(const QString &projectId);
    // The duplicate sheet opens for the task.
    void duplicateRequested(const QVariant &task);
    // The view scrolls the row to the top of the list, at once and again a moment later.
    void revealRequested(int row);

private:
    QObject *commandsObject() { return &m_commandResponder.target(); }
    std::optional<TaskItem> listedTask(const QString &taskId) const;
    bool hasTasks() const { return !m_model->activeTasks().isEmpty() || !m_model->completedTasks().isEmpty(); }
    void followModel();
    void handleTasksChanged();
    void handleTaskRowsChanged(const QSet<QUuid> &taskIds);
    // What follows any change of the listed tasks: the header, the content, a pending reveal and
    // the Task menu.
    void announceTasks();
    MacProjectColumn::Inputs columnInputs() const;
    void handleLoadStateChanged();
    void handleSelectModeChanged();
    void rebuildColumn();
    void setRenamingTaskId(std::optional<QUuid> taskId);
    void selectAll() { m_model->pickAllListed(); }
    QCoro::Task<> runCompletedFetch();
    // Loads the project unless the store already held it, then refreshes its comments.
    QCoro::Task<> mount();

    void requestDuplicate(const TaskItem &task) { emit duplicateRequested(QVariant::fromValue(task)); }
    // The row menu's requests that change what the page shows.
    void followMenuActions();

    // MacProjectRevealSteps
    MacProjectReveal::Page revealPage() const override;
    void openForReveal(const MacProjectReveal::Attempt &attempt) override;
    void showRevealed(const TaskItem &task, const std::optional<MacListAnchor> &anchor) override;

    // MacTasksListRowState
    bool isShownExpanded(const TaskItem &task) const override;
    bool isRenaming(const TaskItem &task) const override;
    bool isInPipeline(const TaskItem &task) const override;
    std::optional<MacStatusUpdatePreview> latestUpdatePreview(const TaskItem &task) const override;

    QUuid m_userId;
    std::unique_ptr<ProjectDetailViewModel> m_model;
    QPointer<MacDataStore> m_store;
    QPointer<MacShellSession> m_session;
    // The model's calendar on the page's clock.
    CalendarContext m_calendar;
    MacProjectViewOptions m_options;

    MacTaskExpansion m_expansion;
    MacProjectColumnModel *m_column;
    MacMemberAvatarStack *m_memberStack;
    MacMilestoneComposer *m_milestoneComposer = nullptr;
    MacTasksPageCommandResponder m_commandResponder;
    MacTasksPageToast *m_toast;
    MacProjectHubActions *m_hub;
    std::optional<QList<SidebarSection>> m_sidebarSections;
    MacTasksPageRowMenus m_rowMenus;
    std::unique_ptr<MacTasksPageMenuActions> m_menuActions;
    MacProjectMemberStackFeed *m_memberFeed;
    MacProjectRevealRunner *m_reveal;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    MacTaskDeleteConfirmation m_deletion;
    bool m_showsCompletedSection = false;
    bool m_didRestoreScroll = false;
    std::optional<QString> m_trackerNotice;
    std::optional<QUuid> m_renamingTaskId;
    bool m_wasSelectMode = false;
    bool m_isAssignPopoverOpen = false;
};
