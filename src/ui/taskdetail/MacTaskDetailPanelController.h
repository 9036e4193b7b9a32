#pragma once

#include "ui/taskdetail/MacPanelEditState.h"
#include "ui/taskdetail/MacPanelItemListModel.h"
#include "ui/taskdetail/MacPanelWrites.h"
#include "ui/taskrows/MacAssigneeRosterModel.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "viewmodels/tasks/TaskDetailHost.h"
#include "viewmodels/tasks/TaskDetailViewModel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// What the task detail panel shows and does, for its QML: it finds the task in the page's model
// by id, owns the panel's TaskDetailViewModel, hands new subtasks, notes, links and assignee lists
// back to the page's model, and keeps the panel's drafts, open rows, inline edit and pending
// deletion. Messages for the page leave through errorReported.
class MacTaskDetailPanelController : public QObject, private MacPanelWrites {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *tasksModel READ tasksModelObject WRITE setTasksModel NOTIFY inputsChanged)
    Q_PROPERTY(QString taskId READ taskId WRITE setTaskId NOTIFY inputsChanged)
    Q_PROPERTY(TaskDetailViewModel *viewModel READ viewModel NOTIFY viewModelChanged)
    Q_PROPERTY(bool canEditContent READ canEditContent NOTIFY taskContentChanged)
    Q_PROPERTY(MacPanelItemListModel *subtaskRows READ subtaskRows CONSTANT)
    Q_PROPERTY(MacPanelItemListModel *noteRows READ noteRows CONSTANT)
    Q_PROPERTY(MacPanelItemListModel *linkRows READ linkRows CONSTANT)
    // undefined when the task has no subtasks.
    Q_PROPERTY(QVariant subtaskBandCount READ subtaskBandCount NOTIFY taskContentChanged)
    Q_PROPERTY(QString dueChipText READ dueChipText NOTIFY taskContentChanged)
    Q_PROPERTY(QString dueChipSymbol READ dueChipSymbol NOTIFY taskContentChanged)
    Q_PROPERTY(QString dueChipTooltip READ dueChipTooltip NOTIFY taskContentChanged)
    Q_PROPERTY(bool hasDueDate READ hasDueDate NOTIFY taskContentChanged)
    Q_PROPERTY(QVariantList assignees READ assignees NOTIFY taskContentChanged)
    // The chips row, and the ping button in it, only while an assigned person is known.
    Q_PROPERTY(bool hasAssigneeChips READ hasAssigneeChips NOTIFY taskContentChanged)
    Q_PROPERTY(MacAssigneeRosterModel *assigneePicker READ assigneePicker CONSTANT)
    // In points before scaling.
    Q_PROPERTY(double assigneePickerHeight READ assigneePickerHeight NOTIFY taskContentChanged)
    Q_PROPERTY(int updatesBandCount READ updatesBandCount NOTIFY feedChanged)
    Q_PROPERTY(int placeholderCount READ placeholderCount NOTIFY feedChanged)
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY feedChanged)
    Q_PROPERTY(bool hasFeedRows READ hasFeedRows NOTIFY feedChanged)

    // View state: drafts and open rows.
    Q_PROPERTY(QString subtaskDraft MEMBER m_subtaskDraft NOTIFY viewStateChanged)
    Q_PROPERTY(QString noteDraft MEMBER m_noteDraft NOTIFY viewStateChanged)
    Q_PROPERTY(QString linkDraft MEMBER m_linkDraft NOTIFY viewStateChanged)
    Q_PROPERTY(QString updateDraft MEMBER m_updateDraft NOTIFY viewStateChanged)
    Q_PROPERTY(bool subtasksInputOpen MEMBER m_subtasksInputOpen NOTIFY viewStateChanged)
    Q_PROPERTY(bool notesInputOpen MEMBER m_notesInputOpen NOTIFY viewStateChanged)
    Q_PROPERTY(bool linksInputOpen MEMBER m_linksInputOpen NOTIFY viewStateChanged)
    Q_PROPERTY(bool updatesInputOpen MEMBER m_updatesInputOpen NOTIFY viewStateChanged)
    Q_PROPERTY(bool dueEditorOpen MEMBER m_dueEditorOpen NOTIFY viewStateChanged)
    Q_PROPERTY(bool activityOpen MEMBER m_activityOpen NOTIFY viewStateChanged)
    Q_PROPERTY(bool assigneePickerOpen MEMBER m_assigneePickerOpen NOTIFY viewStateChanged)

    // The inline edit: the edited row's key ("subtask:2", "note:0", "link:1", "update:<id>").
    Q_PROPERTY(QString editingKey READ editingKey NOTIFY editStateChanged)
    Q_PROPERTY(QString editDraft READ editDraft WRITE setEditDraft NOTIFY editStateChanged)
    Q_PROPERTY(QString editTitleDraft READ editTitleDraft WRITE setEditTitleDraft NOTIFY editStateChanged)
    Q_PROPERTY(QString hoveredKey READ hoveredKey NOTIFY editStateChanged)
    Q_PROPERTY(bool hasPendingDeletion READ hasPendingDeletion NOTIFY editStateChanged)
    Q_PROPERTY(QString deletionTitle READ deletionTitle NOTIFY editStateChanged)
    Q_PROPERTY(QString deletionMessage READ deletionMessage NOTIFY editStateChanged)

public:
    explicit MacTaskDetailPanelController(QObject *parent = nullptr);
    ~MacTaskDetailPanelController() override;

    QObject *tasksModelObject() const;
    void setTasksModel(QObject *model);
    QString taskId() const { return m_taskId; }
    void setTaskId(const QString &id);
    TaskDetailViewModel *viewModel() const { return m_viewModel.get(); }

    bool canEditContent() const;
    MacPanelItemListModel *subtaskRows() const { return m_subtaskRows; }
    MacPanelItemListModel *noteRows() const { return m_noteRows; }
    MacPanelItemListModel *linkRows() const { return m_linkRows; }
    QVariant subtaskBandCount() const;
    QString dueChipText() const;
    QString dueChipSymbol() const;
    QString dueChipTooltip() const;
    bool hasDueDate() const;
    QVariantList assignees() const;
    bool hasAssigneeChips() const;
    MacAssigneeRosterModel *assigneePicker() const { return m_assigneePicker; }
    double assigneePickerHeight() const;
    int updatesBandCount() const;
    int placeholderCount() const;
    QString loadErrorMessage() const;
    // Status updates or activity to show: the post row then draws its rule above them.
    bool hasFeedRows() const;

    QString editingKey() const;
    QString editDraft() const { return m_edits.editDraft(); }
    void setEditDraft(const QString &draft);
    QString editTitleDraft() const { return m_edits.editTitleDraft(); }
    void setEditTitleDraft(const QString &draft);
    QString hoveredKey() const;
    bool hasPendingDeletion() const { return m_edits.pendingDeletion().has_value(); }
    QString deletionTitle() const;
    QString deletionMessage() const;

    // The panel came on screen: attachments, updates and activity load unless loaded.
    Q_INVOKABLE void panelShown();

    // --- Add rows: Return hands the trimmed text to the page; a blank Return closes the row ---
    Q_INVOKABLE void commitAdd(const QString &kind, const QString &text);
    Q_INVOKABLE void closeAdd(const QString &kind);

    // --- Rows ---
    Q_INVOKABLE void toggleSubtask(int index);
    Q_INVOKABLE void beginEdit(const QString &key);
    Q_INVOKABLE void commitByReturn(const QString &key);
    Q_INVOKABLE void blurEdit(const QString &key);
    Q_INVOKABLE void escapeEdit(const QString &key);
    Q_INVOKABLE void requestDeletion(const QString &key);
    Q_INVOKABLE void confirmDeletion();
    Q_INVOKABLE void dismissDeletion();
    Q_INVOKABLE void trackHoveredRow(const QString &key, bool inside);
    Q_INVOKABLE bool openLink(const QString &openableUrl);

    // --- Assignees, updates ---
    // A picker row's click: on the task or off it, the picker staying open.
    Q_INVOKABLE void toggleAssignee(const QString &personId);
    Q_INVOKABLE void removeAssignee(const QString &personId);
    Q_INVOKABLE void ping();
    Q_INVOKABLE void postUpdate();
    Q_INVOKABLE void retryLoad();
    Q_INVOKABLE void dismissUpdateError();

signals:
    void inputsChanged();
    void viewModelChanged();
    void taskContentChanged();
    void feedChanged();
    void viewStateChanged();
    void editStateChanged();
    // A message for the page's status toast.
    void errorReported(const QString &message);
    // An outcome for the page's status toast that is not an error (a ping that reached everyone).
    void statusReported(const QString &message);

private:
    // MacPanelWrites
    void editSubtask(int index, const QString &text) override;
    void editNote(int index, const QString &text) override;
    void editLink(int index, const QString &url, const std::optional<QString> &title) override;
    void editUpdate(const QUuid &updateId, const QString &text) override;
    void deleteSubtask(int index) override;
    void deleteNote(int index) override;
    void deleteLink(int index) override;
    void deleteUpdate(const StatusUpdate &update) override;

    // The page's model while it lives.
    TaskDetailHost *tasksModel() const { return m_tasksModel ? m_host : nullptr; }
    void attach();
    // Drafts, open rows, the inline edit, a pending deletion and the hovered row start empty.
    void resetViewState();
    void followPageTask();
    void taskChanged();
    void loadStateChanged();
    std::optional<TaskItem> pageTask() const;
    // The people the page lets this task be given to, the viewer's organisation first.
    MacQuickAddPeople assigneeRoster() const;
    void refreshAssigneePicker();
    std::optional<MacPanelEditTarget> targetOf(const QString &key) const;
    static QString keyOf(const std::optional<MacPanelEditTarget> &target);
    void report(const std::optional<QString> &message);

    // Since the panel was last shown, for the timing log of the updates' arrival.
    QElapsedTimer m_expandedAt;
    QPointer<QObject> m_tasksModel;
    TaskDetailHost *m_host = nullptr;
    QMetaObject::Connection m_followConnection;
    QString m_taskId;
    std::unique_ptr<TaskDetailViewModel> m_viewModel;
    MacPanelEditState m_edits;
    MacPanelItemListModel *m_subtaskRows;
    MacPanelItemListModel *m_noteRows;
    MacPanelItemListModel *m_linkRows;
    MacAssigneeRosterModel *m_assigneePicker;

    QString m_subtaskDraft, m_noteDraft, m_linkDraft, m_updateDraft;
    bool m_subtasksInputOpen = false, m_notesInputOpen = false, m_linksInputOpen = false;
    bool m_updatesInputOpen = false, m_dueEditorOpen = false, m_activityOpen = false;
    bool m_assigneePickerOpen = false;
};
