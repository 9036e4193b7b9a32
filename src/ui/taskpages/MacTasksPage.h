#pragma once

#include "models/SidebarSection.h"
#include "models/SmartFilter.h"
#include "platform/foundation/CalendarContext.h"
#include "ui/shell/MacTaskCommandTarget.h"
#include "ui/taskpages/MacListScrollAnchor.h"
#include "ui/taskpages/MacTaskDeleteConfirmation.h"
#include "ui/taskpages/MacTaskExpansion.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTasksListModel.h"
#include "ui/taskpages/MacTasksListRowState.h"
#include "ui/taskpages/MacTasksPageCommandResponder.h"
#include "ui/taskpages/MacTasksPageRowMenus.h"
#include "ui/taskpages/MacTasksPageScrollKeeper.h"
#include "ui/taskpages/MacTasksPageTexts.h"
#include "ui/taskrows/MacBulkAssignRoster.h"
#include "ui/taskrows/MacTaskContextMenu.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <memory>
#include <optional>

class ActivityLogWriter;
class DirectoryStore;
class MacDataStore;
class MacDayClock;
class MacShellSession;
class MacStoreRevisionHydrator;
class MacTaskMoveWriter;
class MacTaskPagePresentationMemory;
class MacTasksPageMenuActions;
class MacTasksPageRefreshTriggers;
class MacTasksPageToast;
class PipelineRankStore;
class TasksViewModel;

// The Tasks page behind its view, for the all-tasks surface and every task-list smart filter: the
// view state over its view model (which owns the rows, the picks and the load state). It keeps
// the model current from the store, lists the model's rows under their sections, holds
// expansion, renaming, the toast and the delete confirmation, and is the view's one entry point
// for every row, bulk and toolbar action. The scroll place, the Task menu and the row menus have
// helpers of their own, which take what they need and hold no reference back to the page.
// GUI thread.
class MacTasksPage : public QObject, private MacTasksListRowState {
    Q_OBJECT
    Q_PROPERTY(QObject *tasksModel READ tasksModelObject CONSTANT)
    Q_PROPERTY(MacTasksListModel *items READ items CONSTANT)
    Q_PROPERTY(QObject *commands READ commandsObject CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString countsLine READ countsLine NOTIFY listChanged)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString messageSymbol READ messageSymbol NOTIFY contentChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY contentChanged)
    Q_PROPERTY(bool isSelectMode READ isSelectMode NOTIFY selectionChanged)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectButtonSymbol READ selectButtonSymbol NOTIFY selectionChanged)
    Q_PROPERTY(QString selectButtonHelp READ selectButtonHelp NOTIFY selectionChanged)
    Q_PROPERTY(
        bool showsUpdatesOnTasks READ showsUpdatesOnTasks WRITE setShowsUpdatesOnTasks NOTIFY hidesTaskUpdatesChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged)
    Q_PROPERTY(bool isDeleteConfirmPresented READ isDeleteConfirmPresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)
    Q_PROPERTY(bool isAssignPopoverOpen READ isAssignPopoverOpen WRITE setAssignPopoverOpen NOTIFY assignPopoverChanged)
    Q_PROPERTY(QString scrollMemoryKey READ scrollMemoryKey CONSTANT)

public:
    struct Parts {
        QUuid userId;
        std::optional<SmartFilter> filter;
        std::unique_ptr<TasksViewModel> model;
        // Previews, pipeline ranks, the projects to move to and moved tasks; its revision
        // re-reads the model. None in component tests.
        MacDataStore *store = nullptr;
        DirectoryStore *directory = nullptr;
        PipelineRankStore *pipelineRanks = nullptr;
        MacTaskMoveWriter *moveWriter = nullptr;
        ActivityLogWriter *activityLog = nullptr;
        MacTaskPagePresentationMemory *memory = nullptr;
        std::optional<QList<SidebarSection>> sidebarSections;
        // The day the This Week buckets are counted from; its roll-over rebuilds the list. Without
        // one the page reads `calendar`'s clock.
        MacDayClock *dayClock = nullptr;
        // A change of its refresh token reloads the page's tasks.
        MacShellSession *session = nullptr;
        CalendarContext calendar = CalendarContext::system();
    };

    explicit MacTasksPage(Parts parts, QObject *parent = nullptr);
    ~MacTasksPage() override;

    TasksViewModel &model() const { return *m_model; }
    MacTasksListModel *items() const { return m_items; }
    MacTaskExpansion &expansion() { return m_expansion; }
    MacTaskCommandTarget &commands() { return m_commandResponder.target(); }
    const QUuid &userId() const { return m_userId; }
    const std::optional<SmartFilter> &filter() const { return m_filter; }

    QString title() const;
    QString countsLine() const;
    QString content() const;
    QString messageSymbol() const { return messageState().symbol; }
    QString messageTitle() const { return messageState().title; }
    QString messageText() const { return messageState().message; }
    bool isSelectMode() const;
    int pickedCount() const { return static_cast<int>(pickedTasks().size()); }
    QString selectButtonSymbol() const;
    QString selectButtonHelp() const;
    bool hidesTaskUpdates() const { return m_hidesTaskUpdates; }
    bool showsUpdatesOnTasks() const { return !m_hidesTaskUpdates; }
    void setShowsUpdatesOnTasks(bool shown);
    const QString &status() const;
    bool statusIsError() const;
    // The toast the page's helpers report their outcomes in.
    MacTasksPageToast &toast() { return *m_toast; }
    bool isDeleteConfirmPresented() const { return m_deletion.isPresented(); }
    QString deleteTitle() const { return m_deletion.title(); }
    QString deleteMessage() const { return m_deletion.message(); }
    const QList<TaskItem> &deleteTargets() const { return m_deletion.targets(); }
    bool isAssignPopoverOpen() const { return m_isAssignPopoverOpen; }
    void setAssignPopoverOpen(bool open);
    // The bulk assign popover's people with their coverage of the picked tasks, as they are now.
    MacBulkAssignRoster bulkAssignRoster() const;
    QString scrollMemoryKey() const;
    const std::optional<QUuid> &renamingTaskId() const { return m_renamingTaskId; }
    const std::optional<QList<SidebarSection>> &sidebarSections() const { return m_sidebarSections; }
    void setSidebarSections(std::optional<QList<SidebarSection>> sections);
    // The listed task with this id, if any.
    std::optional<TaskItem> listedTask(const QString &taskId) const;
    // Expanded, and not hidden by selection mode.
    bool isShownExpanded(const TaskItem &task) const override;

    // --- Lifecycle ---
    // The page came on screen: follows the store and loads unless loaded.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();

    // --- Scrolling ---
    // The list's viewport moved: `topRow` (or -1) sits at its top, starting at `topRowY` in the
    // list's content; kept so the row stays in place when rows above it change.
    Q_INVOKABLE void noteScrollPlace(int topRow, double topRowY, double contentY, double originY);
    const std::optional<MacListScrollAnchor::Place> &scrollPlace() const { return m_scrollKeeper.place(); }
    // The id of the row at the top of the viewport when the view last moved, empty at the top.
    Q_INVOKABLE QString topRowId() const { return m_scrollKeeper.topRowId(); }
    Q_INVOKABLE double topRowOffset() const { return m_scrollKeeper.topRowOffset(); }
    // Puts a remembered top row back under the viewport's top edge when it is listed.
    Q_INVOKABLE void restoreTopRow(const QString &itemId, double offset);

    // --- Toast ---
    Q_INVOKABLE void showStatus(const QString &message, bool isError);

    // --- Rows ---
    // A click on a row: picks it in selection mode, else expands or collapses it.
    Q_INVOKABLE void tapRow(const QString &taskId);
    Q_INVOKABLE void togglePick(const QString &taskId);
    Q_INVOKABLE void toggleCompleteOf(const QString &taskId);
    Q_INVOKABLE void togglePriorityOf(const QString &taskId);
    Q_INVOKABLE void commitRename(const QString &taskId, const QString &title);
    Q_INVOKABLE void cancelRename();
    void toggleTaskExpansion(const TaskItem &task);
    void startRename(const TaskItem &task);

    // --- Toolbar and selection mode ---
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleSelectionMode();
    Q_INVOKABLE void exitSelectionMode();
    Q_INVOKABLE void bulkPriority();
    Q_INVOKABLE void bulkComplete();
    Q_INVOKABLE void bulkDelete();
    // The bulk assign popover's clicks: the person onto, or off, the picked tasks.
    Q_INVOKABLE void assignPicked(const QString &personId);
    Q_INVOKABLE void unassignPicked(const QString &personId);
    QList<TaskItem> pickedTasks() const;
    // The Task menu's targets: the picked tasks in selection mode, else the task expanded last.
    QList<TaskItem> commandTargetTasks() const;

    // --- Deletion ---
    void requestTaskDeletion(const QList<TaskItem> &tasks);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

    // --- Task menu ---
    void syncCommandTarget();
    void performCommand(MacTaskCommandTarget::Command command);
    Q_INVOKABLE void performPendingCommand();

    // --- Context menu ---
    // The menu of a row, acting on every picked task when the row is picked in selection mode.
    std::optional<MacTaskContextMenu> contextMenuFor(const QString &taskId);
    MacTaskMenuActions &menuActions();

signals:
    void listChanged();
    void contentChanged();
    void selectionChanged();
    void hidesTaskUpdatesChanged();
    void statusChanged();
    void deleteChanged();
    void assignPopoverChanged();
    // While the bulk assign popover is open: the picks, their assignees or the people changed.
    void bulkAssignRosterChanged();
    void renamingChanged();
    // The view opens the duplicate sheet for this task.
    void duplicateRequested(const QVariant &task);
    void quickAddRequested(const QString &projectId);
    void projectOpenRequested(const QString &projectId);
    // The list's rows changed around the kept place: the view scrolls `row` to its top, `offset`
    // into it, so what the reader was looking at stays where it was.
    void scrollAnchorMoved(int row, double offset);

private:
    QObject *tasksModelObject() const;
    MacTasksPageTexts::Content contentKind() const;
    MacTasksPageTexts::Message messageState() const;
    QObject *commandsObject() { return &m_commandResponder.target(); }
    void rebuildList();
    void moveToScrollPlacement(const std::optional<MacListScrollAnchor::Placement> &placement);
    void followModel();
    void handleGroupsChanged();
    void handleLoadStateChanged();
    void handleSelectModeChanged();
    void reviseBulkAssignRoster();
    void setRenamingTaskId(std::optional<QUuid> taskId);
    void selectAll();
    void requestDuplicate(const TaskItem &task);
    // The row menu's requests that change what the page shows.
    void followMenuActions();
    MacTaskPageActions::PipelineMembership pipelineMembership() const;
    void followStoreRevision();

    // MacTasksListRowState
    bool isRenaming(const TaskItem &task) const override;
    bool isInPipeline(const TaskItem &task) const override;
    std::optional<MacStatusUpdatePreview> latestUpdatePreview(const TaskItem &task) const override;

    QUuid m_userId;
    std::optional<SmartFilter> m_filter;
    std::unique_ptr<TasksViewModel> m_model;
    MacDataStore *m_store;
    MacTaskPagePresentationMemory *m_memory;
    std::optional<QList<SidebarSection>> m_sidebarSections;

    MacTaskExpansion m_expansion;
    MacTasksListModel *m_items;
    MacTasksPageRefreshTriggers *m_triggers;
    MacTasksPageScrollKeeper m_scrollKeeper;
    MacTasksPageCommandResponder m_commandResponder;
    MacTasksPageToast *m_toast;
    MacTasksPageRowMenus m_rowMenus;
    std::unique_ptr<MacTasksPageMenuActions> m_menuActions;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    MacTaskPageActions::PipelineMembership m_membership;
    bool m_hidesTaskUpdates = false;
    std::optional<QUuid> m_renamingTaskId;
    MacTaskDeleteConfirmation m_deletion;
    bool m_isAssignPopoverOpen = false;
    bool m_wasSelectMode = false;
};
