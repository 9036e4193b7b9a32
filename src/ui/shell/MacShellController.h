#pragma once

#include "ui/shell/MacCollapsedSections.h"
#include "ui/shell/MacShellSheetRequests.h"
#include "ui/shell/MacSidebarContextMenus.h"
#include "ui/shell/MacSidebarDialogs.h"
#include "ui/shell/MacSidebarProjects.h"
#include "ui/shell/MacSurface.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include <optional>

class MacAccountHeader;
class MacNameSheetState;
class MacNotificationRevealResolver;
class MacShellSession;
class MacShellWorkspace;
class MacSidebarCounts;
class MacSidebarListModel;
class MacSidebarMemory;

// The main window's shell behind its view: the sidebar's selection and content, the detail pane's
// surface, the work that follows the signed-in user, store revisions, the day boundary and the
// session's requests. The sidebar's menus, its sheets and alerts, its collapsed sections and the
// requests that open the quick-add composer and the new-project sheet have objects of their own,
// which the view reaches through this one. GUI thread only.
class MacShellController : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("ui/shell/MacAccountHeader.h")
    Q_MOC_INCLUDE("ui/shell/MacNameSheetState.h")
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY userChanged)
    Q_PROPERTY(QString selectionId READ selectionId NOTIFY selectionChanged)
    Q_PROPERTY(QString detailKind READ detailKind NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(QString detailSymbol READ detailSymbol NOTIFY detailChanged)
    Q_PROPERTY(QString detailIdentity READ detailIdentity NOTIFY detailChanged)
    Q_PROPERTY(QString detailTaskList READ detailTaskList NOTIFY detailChanged)
    Q_PROPERTY(QString detailProjectId READ detailProjectId NOTIFY detailChanged)
    Q_PROPERTY(QString userIdText READ userIdText NOTIFY userChanged)
    Q_PROPERTY(QString interfaceSize READ interfaceSize WRITE setInterfaceSize NOTIFY detailChanged)
    Q_PROPERTY(QObject *sidebar READ sidebarObject CONSTANT)
    Q_PROPERTY(QObject *counts READ countsObject CONSTANT)
    Q_PROPERTY(MacAccountHeader *accountHeader READ accountHeaderObject CONSTANT)
    Q_PROPERTY(MacNameSheetState *sectionSheet READ sectionSheetObject CONSTANT)
    Q_PROPERTY(MacNameSheetState *projectRenameSheet READ projectRenameSheetObject CONSTANT)
    Q_PROPERTY(bool isSectionDeletionPresented READ isSectionDeletionPresented NOTIFY dialogsChanged)
    Q_PROPERTY(QString sectionDeletionMessage READ sectionDeletionMessage NOTIFY dialogsChanged)
    Q_PROPERTY(bool isProjectDeletionPresented READ isProjectDeletionPresented NOTIFY dialogsChanged)
    Q_PROPERTY(QString projectDeletionTitle READ projectDeletionTitle NOTIFY dialogsChanged)
    Q_PROPERTY(QString projectDeletionMessage READ projectDeletionMessage CONSTANT)
    Q_PROPERTY(bool isSidebarErrorPresented READ isSidebarErrorPresented NOTIFY dialogsChanged)
    Q_PROPERTY(QString sidebarErrorMessage READ sidebarErrorMessage NOTIFY dialogsChanged)
    Q_PROPERTY(bool isQuickAddPresented READ isQuickAddPresented NOTIFY dialogsChanged)
    Q_PROPERTY(QString quickAddError READ quickAddError NOTIFY dialogsChanged)
    Q_PROPERTY(bool isNewProjectPresented READ isNewProjectPresented NOTIFY dialogsChanged)
    Q_PROPERTY(bool isPersonalProjectPresented READ isPersonalProjectPresented NOTIFY dialogsChanged)

public:
    struct Parts {
        MacShellSession &session;
        MacShellWorkspace &workspace;
        MacSidebarProjects &projects;
        MacSidebarMemory &memory;
        // The web application's base URL, without a trailing slash.
        QString webAppBaseUrl;
    };

    explicit MacShellController(Parts parts, QObject *parent = nullptr);
    ~MacShellController() override;

    // --- The signed-in user ---
    const std::optional<QUuid> &userId() const { return m_userId; }
    bool isSignedIn() const { return m_userId.has_value(); }
    // Follows sign-in, sign-out and a change of account; the upper-case id text or empty.
    Q_INVOKABLE void setUser(const QString &userId);
    void setUserId(std::optional<QUuid> userId);

    // --- Selection and the detail pane ---
    const std::optional<MacSurface> &selection() const { return m_selection; }
    QString selectionId() const { return m_selection ? m_selection->id() : QString(); }
    // A sidebar click.
    Q_INVOKABLE void select(const QString &surfaceId);
    // A page's link to a project, by the project's id.
    Q_INVOKABLE void selectProject(const QString &projectId);
    void setSelection(std::optional<MacSurface> selection);
    // "signedOut", "projectUnavailable" or "page".
    QString detailKind() const;
    // The shown project page's project id, empty unless a project's page shows.
    QString detailProjectId() const;
    QString detailTitle() const;
    QString detailSymbol() const;
    // Changes with the user and the interface size, so the page is built anew.
    QString detailIdentity() const;
    // For a surface shown as the Tasks page: "all" for every task, else the smart filter's id;
    // empty for every other page.
    QString detailTaskList() const;
    QString userIdText() const;
    // The sections the project pickers and the task pages group projects by.
    std::optional<QList<SidebarSection>> projectPickerSections() const;
    // The window's session, for pages that follow its requests.
    MacShellSession &session() const { return m_session; }
    QString interfaceSize() const { return m_interfaceSize; }
    void setInterfaceSize(const QString &raw);
    // The "Project unavailable" state's Refresh.
    Q_INVOKABLE void refreshProjects();
    // The account header's Activity and notification controls.
    Q_INVOKABLE void requestActivity();
    Q_INVOKABLE void requestNotifications();

    // --- Sidebar ---
    MacSidebarListModel &sidebar() { return *m_sidebar; }
    MacSidebarCounts &counts() { return *m_counts; }
    MacAccountHeader &accountHeader() { return *m_accountHeader; }
    const QSet<QString> &collapsedSections() const { return m_collapsedSections->ids(); }
    const QHash<QUuid, int> &projectOverdueCounts() const { return m_projectOverdueCounts; }
    Q_INVOKABLE void toggleSection(const QString &groupId) { m_collapsedSections->toggle(groupId); }
    MacSidebarContextMenus &contextMenus() { return m_contextMenus; }
    Q_INVOKABLE QVariantList projectMenu(const QString &projectSurfaceId, const QString &groupId) const
    {
        return m_contextMenus.projectMenu(projectSurfaceId, groupId);
    }
    Q_INVOKABLE QVariantList sectionMenu(const QString &groupId) const { return m_contextMenus.sectionMenu(groupId); }
    Q_INVOKABLE void triggerProjectMenuItem(const QString &projectSurfaceId, const QString &groupId, int action,
                                            const QString &argument);
    Q_INVOKABLE void triggerSectionMenuItem(const QString &groupId, int action)
    {
        m_contextMenus.triggerSectionMenuItem(groupId, action);
    }

    // --- Sheets and alerts ---
    MacSidebarDialogs &dialogs() { return *m_dialogs; }
    MacNameSheetState &sectionSheet() { return m_dialogs->sectionSheet(); }
    MacNameSheetState &projectRenameSheet() { return m_dialogs->projectRenameSheet(); }
    bool isSectionDeletionPresented() const { return m_dialogs->isSectionDeletionPresented(); }
    QString sectionDeletionMessage() const { return m_dialogs->sectionDeletionMessage(); }
    Q_INVOKABLE void confirmSectionDeletion() { m_dialogs->confirmSectionDeletion(); }
    Q_INVOKABLE void dismissSectionDeletion() { m_dialogs->dismissSectionDeletion(); }
    bool isProjectDeletionPresented() const { return m_dialogs->isProjectDeletionPresented(); }
    QString projectDeletionTitle() const { return m_dialogs->projectDeletionTitle(); }
    QString projectDeletionMessage() const { return m_dialogs->projectDeletionMessage(); }
    Q_INVOKABLE void confirmProjectDeletion() { m_dialogs->confirmProjectDeletion(); }
    Q_INVOKABLE void dismissProjectDeletion() { m_dialogs->dismissProjectDeletion(); }
    bool isSidebarErrorPresented() const { return m_dialogs->isSidebarErrorPresented(); }
    QString sidebarErrorMessage() const { return m_dialogs->sidebarErrorMessage(); }
    Q_INVOKABLE void dismissSidebarError() { m_dialogs->dismissSidebarError(); }

    // --- Quick add and new projects ---
    MacShellSheetRequests &sheetRequests() { return *m_sheetRequests; }
    const std::optional<MacQuickAddRequest> &quickAddRequest() const { return m_sheetRequests->quickAddRequest(); }
    bool isQuickAddPresented() const { return m_sheetRequests->isQuickAddPresented(); }
    Q_INVOKABLE void closeQuickAdd() { m_sheetRequests->closeQuickAdd(); }
    // A composer that closed on a created task whose follow-up failed leaves its message here.
    QString quickAddError() const { return m_quickAddError; }
    Q_INVOKABLE void reportQuickAddError(const QString &message);
    Q_INVOKABLE void dismissQuickAddError() { reportQuickAddError(QString()); }
    const std::optional<MacNewProjectRequest> &newProjectRequest() const
    {
        return m_sheetRequests->newProjectRequest();
    }
    bool isNewProjectPresented() const { return m_sheetRequests->isNewProjectPresented(); }
    Q_INVOKABLE void closeNewProject() { m_sheetRequests->closeNewProject(); }
    bool isPersonalProjectPresented() const { return m_sheetRequests->isPersonalProjectPresented(); }
    Q_INVOKABLE void requestPersonalProject() { m_sheetRequests->requestPersonalProject(); }
    Q_INVOKABLE void closePersonalProject() { m_sheetRequests->closePersonalProject(); }
    // The section the pending new project request names, empty for none.
    Q_INVOKABLE QString newProjectSectionId() const
    {
        const auto &request = m_sheetRequests->newProjectRequest();
        return request && request->sectionId ? *request->sectionId : QString();
    }
    // The new project sheet created a project shown in this sidebar group (empty for none).
    Q_INVOKABLE void projectCreatedIn(const QString &groupId)
    {
        projectCreated(groupId.isEmpty() ? std::nullopt : std::optional<QString>(groupId));
    }
    // A page's new-task button: the composer preset to the project, or to none for an empty id.
    Q_INVOKABLE void requestTaskQuickAdd(const QString &projectId);
    Q_INVOKABLE void requestPersonalTaskQuickAdd(const QString &projectId, const QString &label);
    // A project made in the new-project sheet: its section opens when it was collapsed.
    void projectCreated(const std::optional<QString> &sectionId);

    // --- Reactions (wired to their sources; public for tests) ---
    void syncWithStore();
    void handleDayBoundary();
    void handleRefreshRequest();
    void applyRequestedSurface();

signals:
    void userChanged();
    void selectionChanged();
    void detailChanged();
    void dialogsChanged();
    // The sidebar's projects or sections changed (renamed, moved, added or removed).
    void projectPickerSectionsChanged();
    // The sidebar's next change regroups projects after an edit: its rows move with this
    // animation (see MacSidebarProjects::regroupAnimated).
    void sidebarRegroupAnimated(int durationMs, const QList<qreal> &bezierCurve);

private:
    QObject *sidebarObject() const;
    QObject *countsObject() const;
    MacAccountHeader *accountHeaderObject() const;
    MacNameSheetState *sectionSheetObject() const;
    MacNameSheetState *projectRenameSheetObject() const;

    QCoro::Task<> runSignedIn(QUuid userId, quint64 generation);
    void rebuildSidebar();
    void updateAccountHeader();
    std::optional<QUuid> selectedProjectId() const;

    MacShellSession &m_session;
    MacShellWorkspace &m_workspace;
    MacSidebarProjects &m_projects;

    MacSidebarListModel *m_sidebar;
    MacSidebarCounts *m_counts;
    MacAccountHeader *m_accountHeader;
    MacNotificationRevealResolver *m_reveals;
    MacCollapsedSections *m_collapsedSections;
    MacSidebarDialogs *m_dialogs;
    MacShellSheetRequests *m_sheetRequests;
    MacSidebarContextMenus m_contextMenus;

    std::optional<QUuid> m_userId;
    QString m_quickAddError;
    quint64 m_userGeneration = 0;
    std::optional<MacSurface> m_selection = MacSurface(MacSurface::Kind::myHome);
    QString m_interfaceSize = QStringLiteral("medium");
    QHash<QUuid, int> m_projectOverdueCounts;
};
