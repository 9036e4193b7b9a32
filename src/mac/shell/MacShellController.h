#pragma once

#include "mac/shell/MacQuickAddRequest.h"
#include "mac/shell/MacSectionNaming.h"
#include "mac/shell/MacSidebarProjects.h"
#include "mac/shell/MacSurface.h"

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
// session's requests, the sidebar's menus, naming sheets, confirmations and error alert, and the
// requests that open the quick-add composer and the new-project sheet. GUI thread only.
class MacShellController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY userChanged)
    Q_PROPERTY(QString selectionId READ selectionId NOTIFY selectionChanged)
    Q_PROPERTY(QString detailKind READ detailKind NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(QString detailSymbol READ detailSymbol NOTIFY detailChanged)
    Q_PROPERTY(QString detailIdentity READ detailIdentity NOTIFY detailChanged)
    Q_PROPERTY(QString detailTaskList READ detailTaskList NOTIFY detailChanged)
    Q_PROPERTY(QString userIdText READ userIdText NOTIFY userChanged)
    Q_PROPERTY(QString interfaceSize READ interfaceSize WRITE setInterfaceSize NOTIFY detailChanged)
    Q_PROPERTY(QObject *sidebar READ sidebarObject CONSTANT)
    Q_PROPERTY(QObject *counts READ countsObject CONSTANT)
    Q_PROPERTY(QObject *accountHeader READ accountHeaderObject CONSTANT)
    Q_PROPERTY(QObject *sectionSheet READ sectionSheetObject CONSTANT)
    Q_PROPERTY(QObject *projectRenameSheet READ projectRenameSheetObject CONSTANT)
    Q_PROPERTY(bool isSectionDeletionPresented READ isSectionDeletionPresented NOTIFY dialogsChanged)
    Q_PROPERTY(QString sectionDeletionMessage READ sectionDeletionMessage NOTIFY dialogsChanged)
    Q_PROPERTY(bool isProjectDeletionPresented READ isProjectDeletionPresented NOTIFY dialogsChanged)
    Q_PROPERTY(QString projectDeletionTitle READ projectDeletionTitle NOTIFY dialogsChanged)
    Q_PROPERTY(QString projectDeletionMessage READ projectDeletionMessage CONSTANT)
    Q_PROPERTY(bool isSidebarErrorPresented READ isSidebarErrorPresented NOTIFY dialogsChanged)
    Q_PROPERTY(QString sidebarErrorMessage READ sidebarErrorMessage NOTIFY dialogsChanged)
    Q_PROPERTY(bool isQuickAddPresented READ isQuickAddPresented NOTIFY dialogsChanged)
    Q_PROPERTY(bool isNewProjectPresented READ isNewProjectPresented NOTIFY dialogsChanged)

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
    void setSelection(std::optional<MacSurface> selection);
    // "signedOut", "projectUnavailable" or "page".
    QString detailKind() const;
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
    const QSet<QString> &collapsedSections() const { return m_collapsedSections; }
    const QHash<QUuid, int> &projectOverdueCounts() const { return m_projectOverdueCounts; }
    Q_INVOKABLE void toggleSection(const QString &groupId);
    void expandSection(const QString &groupId);
    // The context menus as lists of items for the view (see MacSidebarMenuItem::toVariant).
    Q_INVOKABLE QVariantList projectMenu(const QString &projectSurfaceId, const QString &groupId) const;
    Q_INVOKABLE QVariantList sectionMenu(const QString &groupId) const;
    Q_INVOKABLE void triggerProjectMenuItem(const QString &projectSurfaceId, const QString &groupId, int action,
                                            const QString &argument);
    Q_INVOKABLE void triggerSectionMenuItem(const QString &groupId, int action);

    // --- Menu actions ---
    void requestMenuQuickAdd(const QUuid &projectId);
    // A page's new-task button: the composer preset to the project, or to none for an empty id.
    Q_INVOKABLE void requestTaskQuickAdd(const QString &projectId);
    void requestNewProject(std::optional<QString> sectionId);
    void beginRenameProject(const Project &project);
    void copyProjectLink(const Project &project);
    void confirmDeleteProject(const Project &project);
    void beginRenameSection(const SidebarSection &section);
    void beginAddSection();
    void confirmDeleteSection(const QString &sectionId);

    // --- Sheets and alerts ---
    MacNameSheetState &sectionSheet() { return *m_sectionSheet; }
    MacNameSheetState &projectRenameSheet() { return *m_projectRenameSheet; }
    const std::optional<MacSectionNaming> &sectionNaming() const { return m_sectionNaming; }
    const std::optional<Project> &projectRenameTarget() const { return m_projectRenameTarget; }
    bool isSectionDeletionPresented() const { return m_pendingDeletion.has_value(); }
    QString sectionDeletionMessage() const;
    Q_INVOKABLE void confirmSectionDeletion();
    Q_INVOKABLE void dismissSectionDeletion();
    bool isProjectDeletionPresented() const { return m_pendingProjectDeletion.has_value(); }
    QString projectDeletionTitle() const;
    QString projectDeletionMessage() const;
    Q_INVOKABLE void confirmProjectDeletion();
    Q_INVOKABLE void dismissProjectDeletion();
    bool isSidebarErrorPresented() const { return sidebarErrorMessage().size() > 0; }
    QString sidebarErrorMessage() const;
    Q_INVOKABLE void dismissSidebarError();

    // --- Quick add and new projects ---
    const std::optional<MacQuickAddRequest> &quickAddRequest() const { return m_quickAddRequest; }
    bool isQuickAddPresented() const { return m_quickAddRequest.has_value(); }
    Q_INVOKABLE void closeQuickAdd();
    const std::optional<MacNewProjectRequest> &newProjectRequest() const { return m_newProjectRequest; }
    bool isNewProjectPresented() const { return m_newProjectRequest.has_value(); }
    Q_INVOKABLE void closeNewProject();
    // A project made in the new-project sheet: its section opens when it was collapsed.
    void projectCreated(const std::optional<QString> &sectionId);
    bool canPresentServiceQuickAdd() const;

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

private:
    QObject *sidebarObject() const;
    QObject *countsObject() const;
    QObject *accountHeaderObject() const;
    QObject *sectionSheetObject() const;
    QObject *projectRenameSheetObject() const;

    QCoro::Task<> runSignedIn(QUuid userId, quint64 generation);
    void startSignedInWork();
    void rebuildSidebar();
    void updateAccountHeader();
    void saveCollapsedSections();
    void openQuickAddFromCommand();
    void openNewProjectFromCommand();
    void presentServiceQuickAdd();
    void presentServiceQuickAddLater();
    void followPresentationState();
    void commitSectionNaming();
    void commitProjectRename();
    QCoro::Task<> deleteSection(MacSidebarProjects::SectionDeletion deletion);
    void setQuickAddRequest(std::optional<MacQuickAddRequest> request);
    std::optional<Project> projectOfSurfaceId(const QString &projectSurfaceId) const;
    std::optional<MacSidebarProjects::Group> groupWithId(const QString &groupId) const;

    MacShellSession &m_session;
    MacShellWorkspace &m_workspace;
    MacSidebarProjects &m_projects;
    MacSidebarMemory &m_memory;
    QString m_webAppBaseUrl;

    MacSidebarListModel *m_sidebar;
    MacSidebarCounts *m_counts;
    MacAccountHeader *m_accountHeader;
    MacNameSheetState *m_sectionSheet;
    MacNameSheetState *m_projectRenameSheet;
    MacNotificationRevealResolver *m_reveals;

    std::optional<QUuid> m_userId;
    quint64 m_userGeneration = 0;
    std::optional<MacSurface> m_selection = MacSurface(MacSurface::Kind::myHome);
    QString m_interfaceSize = QStringLiteral("medium");
    QSet<QString> m_collapsedSections;
    QHash<QUuid, int> m_projectOverdueCounts;
    std::optional<MacSectionNaming> m_sectionNaming;
    std::optional<Project> m_projectRenameTarget;
    std::optional<MacSidebarProjects::SectionDeletion> m_pendingDeletion;
    std::optional<Project> m_pendingProjectDeletion;
    qint64 m_menuQuickAddSequence = 0;
    qint64 m_serviceQuickAddSequence;
    std::optional<MacQuickAddRequest> m_quickAddRequest;
    std::optional<MacNewProjectRequest> m_newProjectRequest;
    qint64 m_menuNewProjectSequence = 0;
    bool m_couldPresentServiceQuickAdd = false;
};
