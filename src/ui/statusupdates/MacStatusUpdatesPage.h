#pragma once

#include "models/SidebarSection.h"
#include "models/StatusUpdate.h"
#include "ui/statusupdates/MacStatusUpdatesListModel.h"
#include "ui/statusupdates/MacStatusUpdatesRowDetails.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "ui/taskrows/MacTaskContextMenu.h"
#include "viewmodels/statusupdates/StatusUpdatesViewModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <memory>

class ActivityLogWriter;
class MacDataStore;
class MacPageDuplicator;
class MacStatusUpdatesRowMenu;
class MacTaskDuplicator;
class MacTaskMenuActions;
class MacTaskMoveWriter;
class PipelineRankStore;
struct MacStoreChange;
class MacShellSession;
class MacStoreRevisionHydrator;
class MacTaskCommandTarget;

// The Status Updates page behind its view: its model kept current from the store, the flattened
// list, the state the view shows, the subtitle, the mark-all and delete confirmations, the in-place
// rename, the toast, the Task menu (whose selection is the expanded task), and the view's one
// entry point for every row action. GUI thread.
class MacStatusUpdatesPage : public QObject, private MacStatusUpdatesRowDetails {
    Q_OBJECT
    Q_PROPERTY(MacStatusUpdatesListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QObject *commands READ commandsObject CONSTANT)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageSymbol READ messageSymbol NOTIFY contentChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY contentChanged)
    Q_PROPERTY(bool canMarkAllRead READ canMarkAllRead NOTIFY contentChanged)
    Q_PROPERTY(QString markAllConfirmationMessage READ markAllConfirmationMessage NOTIFY contentChanged)
    Q_PROPERTY(bool isDeleteConfirmPresented READ isDeleteConfirmPresented NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deleteChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged)

public:
    struct Parts {
        QUuid userId;
        std::unique_ptr<StatusUpdatesViewModel> model;
        MacDataStore *store = nullptr;
        MacShellSession *session = nullptr;
        std::optional<QList<SidebarSection>> sidebarSections; // arranges the projects under headings
        // What the row menus' pipeline entries and moves write with; none in component tests.
        PipelineRankStore *pipelineRanks = nullptr;
        MacTaskMoveWriter *moveWriter = nullptr;
        ActivityLogWriter *activityLog = nullptr;
    };

    explicit MacStatusUpdatesPage(Parts parts, QObject *parent = nullptr);
    ~MacStatusUpdatesPage() override;

    StatusUpdatesViewModel &model() const { return *m_model; }
    MacStatusUpdatesListModel *rows() const { return m_rows; }
    MacTaskCommandTarget &commands() const { return *m_commands; }
    QObject *commandsObject() const;
    QString content() const;
    QString subtitle() const;
    QString messageSymbol() const;
    QString messageTitle() const;
    QString messageText() const;
    bool canMarkAllRead() const;
    QString markAllConfirmationMessage() const;
    bool isDeleteConfirmPresented() const { return m_deleteTarget.has_value(); }
    QString deleteTitle() const;
    QString deleteMessage() const;
    const QString &status() const { return m_toast.message(); }
    bool statusIsError() const { return m_toast.isError(); }
    const std::optional<QUuid> &renamingTaskId() const { return m_renamingTaskId; }
    void setSidebarSections(std::optional<QList<SidebarSection>> sections);
    MacTasksPageToast &toast() { return m_toast; }
    // The shared task menu of a listed task's row; none when the task is not listed.
    std::optional<MacTaskContextMenu> rowMenu(const QString &taskId) const;
    MacTaskMenuActions &rowMenuActions();
    MacTaskDuplicator &duplicator();
    // Opens the duplicate sheet for the task.
    void requestDuplicate(const TaskItem &task);

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void confirmMarkAllRead();
    Q_INVOKABLE void toggleExpanded(const QString &taskId);
    Q_INVOKABLE void toggleComplete(const QString &taskId);
    Q_INVOKABLE void togglePriority(const QString &taskId);
    Q_INVOKABLE void beginRename(const QString &taskId);
    // Writes the new title unless it is the task's own; ends the rename either way.
    Q_INVOKABLE void commitRename(const QString &taskId, const QString &title);
    Q_INVOKABLE void cancelRename();
    Q_INVOKABLE void requestDelete(const QString &taskId);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void performPendingCommand();

signals:
    void contentChanged();
    void duplicateRequested(const QVariant &task);
    void deleteChanged();
    void statusChanged();

private:
    TaskRowMeta rowMeta(const TaskItem &task) const override;
    bool isInPipeline(const TaskItem &task) const override;
    std::optional<MacStatusUpdatePreview> latestUpdatePreview(const TaskItem &task) const override;
    // What the row menu asks of the page.
    void followRowMenu();
    void followStoreChange(const MacStoreChange &change);
    MacStatusUpdatesListModel::Input rowsInput() const;
    std::optional<TaskItem> task(const QString &taskId) const;
    void showRows();
    void pruneRowState();
    void syncTaskCommands();
    void handleLoadStateChange();
    void logMount() const;

    QUuid m_userId;
    std::unique_ptr<StatusUpdatesViewModel> m_model;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    MacDataStore *m_store;
    std::optional<QList<SidebarSection>> m_sidebarSections;
    MacTaskPageActions::PipelineMembership m_membership;
    QHash<QUuid, StatusUpdate> m_previews; // the store's latest updates the rows last read
    MacStatusUpdatesListModel *m_rows;
    MacTaskCommandTarget *m_commands;
    MacTasksPageToast m_toast;
    std::optional<QUuid> m_renamingTaskId;
    std::optional<TaskItem> m_deleteTarget;
    std::unique_ptr<MacStatusUpdatesRowMenu> m_rowMenu;
    std::unique_ptr<MacPageDuplicator> m_duplicator;
};
