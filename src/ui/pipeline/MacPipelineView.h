#pragma once

#include "ui/pipeline/MacPipelineBoardWrites.h"
#include "ui/pipeline/MacPipelineCounts.h"
#include "ui/pipeline/MacPipelineExpansion.h"
#include "ui/pipeline/MacPipelineLane.h"
#include "ui/pipeline/MacPipelineLaneStates.h"
#include "ui/pipeline/MacPipelinePoolPresentation.h"
#include "ui/pipeline/MacPipelineReorder.h"
#include "ui/pipeline/MacPipelineRowKey.h"
#include "ui/pipeline/MacPipelineTexts.h"
#include "ui/taskpages/MacTasksPageCommandResponder.h"
#include "ui/taskrows/MacTaskContextMenu.h"
#include "viewmodels/pipeline/PipelineLaneListModel.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>

class ActivityLogWriter;
class DirectoryStore;
class MacPipelineCardMenu;
class MacTaskDuplicator;
class MacTaskMenuActions;
class MacTaskMoveWriter;
class MacDataStore;
class MacShellSession;
class MacStoreRevisionHydrator;
class MacTaskPagePresentationMemory;
class MacTasksPageToast;
class TeamPipelineViewModel;

// The Team Pipeline page: which state it shows, its title line and toolbar texts, the board's
// transient state (expanded card, reorder mode, open pool, delete confirmation, status line) kept
// consistent with fresh data, the lanes' rows, and the Task menu for the expanded card. Rows and
// writes are the view model's; this holds view state only. GUI thread.
class MacPipelineView final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY contentChanged)
    Q_PROPERTY(QString messageSymbol READ messageSymbol NOTIFY contentChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY contentChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY boardChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY boardChanged)
    Q_PROPERTY(QString countTooltip READ countTooltip NOTIFY boardChanged)
    Q_PROPERTY(bool canManage READ canManage NOTIFY boardChanged)
    Q_PROPERTY(PipelineLaneListModel *lanes READ lanes CONSTANT)
    Q_PROPERTY(QObject *commands READ commandsObject CONSTANT)
    // What an expanded card's task detail panel opens from: the board.
    Q_PROPERTY(QObject *tasksModel READ tasksModel CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged)
    Q_PROPERTY(bool showsTaskUpdates READ showsTaskUpdates WRITE setShowsTaskUpdates NOTIFY showsTaskUpdatesChanged)
    Q_PROPERTY(bool isDeleteConfirmPresented READ isDeleteConfirmPresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)
    Q_PROPERTY(QString renamingKey READ renamingKey NOTIFY renamingChanged)
    // Some lane's pool is open: a click in any lane's card area closes it.
    Q_PROPERTY(bool isPoolOpen READ isPoolOpen NOTIFY poolOpenChanged)

public:
    struct Parts {
        QUuid userId;
        std::shared_ptr<TeamPipelineViewModel> model;
        MacDataStore *store = nullptr; // none: the board follows no store revisions
        DirectoryStore *directory = nullptr;
        MacTaskPagePresentationMemory *memory = nullptr; // none: updates show
        MacShellSession *session = nullptr;              // none: no refresh requests
        // The cards' moves to another project; without both the menus offer no move.
        MacTaskMoveWriter *moveWriter = nullptr;
        ActivityLogWriter *activityLog = nullptr;
    };

    explicit MacPipelineView(Parts parts, QObject *parent = nullptr);
    ~MacPipelineView() override;

    TeamPipelineViewModel &model() const { return *m_parts.model; }
    MacPipelineExpansion &expansion() { return m_expansion; }
    MacPipelinePoolPresentation &pools() { return m_pools; }
    MacPipelineReorder &reorder() { return m_reorder; }

    QString content() const;
    QString errorMessage() const;
    QString messageSymbol() const { return messageState().symbol; }
    QString messageTitle() const { return messageState().title; }
    QString messageText() const { return messageState().message; }
    QString summary() const;
    QString countText() const;
    QString countTooltip() const;
    bool canManage() const;
    PipelineLaneListModel *lanes() const;
    QObject *commandsObject() { return &m_commandResponder.target(); }
    QObject *tasksModel() const;
    MacTaskCommandTarget &commands() { return m_commandResponder.target(); }
    QString status() const;
    bool statusIsError() const;
    bool showsTaskUpdates() const { return !m_hidesTaskUpdates; }
    void setShowsTaskUpdates(bool shows);
    bool isDeleteConfirmPresented() const { return m_deleteConfirmPresented; }
    QString deleteTitle() const;
    QString deleteMessage() const;
    QString renamingKey() const;
    bool isPoolOpen() const { return m_pools.visibility()->isOpen(); }
    const MacPipelineCounts &counts() const { return m_counts; }
    const std::optional<MacPipelineRowKey> &renamingRow() const { return m_renamingRow; }
    // The tasks the Task menu acts on: the expanded card's, while the board holds it.
    QList<TaskItem> commandTasks() const;

    // The lane's column state; null for a person without a lane.
    Q_INVOKABLE MacPipelineLane *lane(const QString &personId);
    Q_INVOKABLE QObject *expansionController(const QString &personId, const QString &taskId);
    Q_INVOKABLE void toggleCardExpansion(const QString &personId, const QString &taskId);
    // The expanded card's presence rows: person id, name, place text (empty: not added),
    // tooltip and remove help.
    Q_INVOKABLE QVariantList presence(const QString &taskId) const;

    Q_INVOKABLE void toggleReorder(const QString &personId);
    Q_INVOKABLE void reportRowHeight(const QString &personId, const QString &taskId, double height);
    Q_INVOKABLE bool reorderDragChanged(const QString &personId, const QString &taskId, double y);
    Q_INVOKABLE void reorderDragEnded(const QString &personId, const QString &taskId, double y);
    Q_INVOKABLE void moveByKeyboard(const QString &personId, const QString &taskId, int delta);

    Q_INVOKABLE void removeFromPipeline(const QString &personId, const QString &taskId);
    Q_INVOKABLE void addToPipeline(const QString &personId, const QString &taskId);
    Q_INVOKABLE void togglePool(const QString &personId);
    Q_INVOKABLE void closePool();
    Q_INVOKABLE void requestQuickAddInLane(const QString &personId);

    Q_INVOKABLE void toggleCardCompleted(const QString &taskId);
    Q_INVOKABLE void toggleCardPriority(const QString &taskId);
    Q_INVOKABLE void commitRename(const QString &taskId, const QString &title);
    Q_INVOKABLE void cancelRename();
    // Asks the page's view to open the card's context menu at `position` of `anchor` (the item
    // that was clicked).
    Q_INVOKABLE void requestCardMenu(const QString &personId, const QString &taskId, QObject *anchor,
                                     const QPointF &position);
    // The card's context menu, whose choices go to cardMenuActions(); none when the board holds
    // no such card.
    std::optional<MacTaskContextMenu> cardMenu(const QString &personId, const QString &taskId);
    MacTaskMenuActions &cardMenuActions();
    // What the page's duplicate sheet runs its copies through: the board.
    MacTaskDuplicator &duplicator() { return m_writes.duplicator(); }
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void showStatus(const QString &message, bool isError);
    Q_INVOKABLE void performPendingCommand();

    // Drops transient state that no longer matches the board and republishes the Task menu.
    void reconcileWithBoard();
    void syncCommandTarget();

signals:
    void contentChanged();
    void boardChanged();
    void statusChanged();
    void showsTaskUpdatesChanged();
    void deleteChanged();
    void renamingChanged();
    void poolOpenChanged();
    void laneQuickAddRequested(const QString &personId);
    // The duplicate sheet is to open for the task.
    void duplicateRequested(const QVariant &task);
    void cardMenuRequested(const QString &personId, const QString &taskId, QObject *anchor, const QPointF &position);

private:
    MacPipelineTexts::MessageState messageState() const;
    // The lanes of these people changed; every lane when what all lanes read changed.
    void boardRowsChanged(const QSet<QUuid> &changedLanes);
    void refreshEveryLane();
    void refreshLane(const QUuid &personId);
    const PersonPipeline *laneOf(const QUuid &personId) const;
    std::optional<MacTaskContextMenu> cardMenuOf(const MacPipelineRowKey &key);
    std::optional<TaskItem> heldTask(const QUuid &taskId) const;
    int laneCountHolding(const QUuid &taskId) const;
    void beginReorder(const QUuid &personId);
    // What the card menu asks of the page.
    void followCardMenu();
    void toggleExpansion(const MacPipelineRowKey &key);
    void beginRename(const MacPipelineRowKey &key);
    void askToDelete(const QUuid &taskId);
    void requestDuplicate(const TaskItem &task);
    void collapsePoolExpandedCard();
    void reportLoadFailure();
    void setRenamingRow(std::optional<MacPipelineRowKey> key);

    Parts m_parts;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    MacTasksPageToast *m_toast;
    MacPipelineBoardWrites m_writes;
    MacPipelineExpansion m_expansion;
    MacPipelinePoolPresentation m_pools;
    MacPipelineReorder m_reorder;
    MacTasksPageCommandResponder m_commandResponder;
    QList<PersonPipeline> m_lanes;
    MacPipelineCounts m_counts;
    MacPipelineLaneStates m_laneStates;
    QHash<QUuid, QList<PipelineEntry>> m_lastUpNext;
    struct LaneInputs {
        bool isManager = false;
        bool workspaceHasRanks = false;
        quint64 projectsRevision = 0;
        friend bool operator==(const LaneInputs &, const LaneInputs &) = default;
    };
    std::optional<LaneInputs> m_laneInputs;
    std::optional<MacPipelineRowKey> m_renamingRow;
    std::unique_ptr<MacPipelineCardMenu> m_cardMenu;
    std::optional<TaskItem> m_deleteTarget;
    bool m_deleteConfirmPresented = false;
    bool m_hidesTaskUpdates = false;
};
