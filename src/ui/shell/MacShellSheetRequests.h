#pragma once

#include "ui/shell/MacQuickAddRequest.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class MacShellSession;
class MacSidebarDialogs;
class MacSidebarProjects;

// What opens the quick-add composer and the new-project sheet: the sidebar's menus, a page's
// new-task button, the session's commands, and the Services entry's queued texts, which wait
// until nothing else is presented. One request of each kind at a time. GUI thread only.
class MacShellSheetRequests : public QObject {
    Q_OBJECT

public:
    MacShellSheetRequests(MacShellSession &session, MacSidebarProjects &projects, const MacSidebarDialogs &dialogs,
                          QObject *parent = nullptr);

    // A change of user drops an open quick-add request.
    void setUserId(std::optional<QUuid> userId);

    const std::optional<MacQuickAddRequest> &quickAddRequest() const { return m_quickAddRequest; }
    bool isQuickAddPresented() const { return m_quickAddRequest.has_value(); }
    void closeQuickAdd();
    const std::optional<MacNewProjectRequest> &newProjectRequest() const { return m_newProjectRequest; }
    bool isNewProjectPresented() const { return m_newProjectRequest.has_value(); }
    void closeNewProject();
    bool isPersonalProjectPresented() const { return m_isPersonalProjectPresented; }
    // A sidebar menu's New Personal Project; nothing while one is open or nobody is signed in.
    void requestPersonalProject();
    void closePersonalProject();

    // A sidebar menu's Add Task or a page's new-task button: the composer preset to the project,
    // or to none.
    void requestQuickAdd(std::optional<QUuid> projectId);
    // A page's composer fixed to one of the user's personal projects, shown under `label`.
    void requestPersonalQuickAdd(const QUuid &projectId, const QString &label);
    void requestNewProject(std::optional<QString> sectionId);
    // The session's commands; a quick add without a project of its own takes the selected one.
    void openQuickAddFromCommand(std::optional<QUuid> selectedProjectId);
    void openNewProjectFromCommand();

    bool canPresentServiceQuickAdd() const;
    void presentServiceQuickAdd();
    // Called after anything presented opened or closed: once the shell becomes free, a queued
    // Services text is presented after the current update ends.
    void followPresentationState();

signals:
    void requestsChanged();

private:
    void setQuickAddRequest(std::optional<MacQuickAddRequest> request);
    void setNewProjectRequest(std::optional<MacNewProjectRequest> request);

    MacShellSession &m_session;
    MacSidebarProjects &m_projects;
    const MacSidebarDialogs &m_dialogs;
    std::optional<QUuid> m_userId;
    std::optional<MacQuickAddRequest> m_quickAddRequest;
    std::optional<MacNewProjectRequest> m_newProjectRequest;
    qint64 m_menuQuickAddSequence = 0;
    qint64 m_menuNewProjectSequence = 0;
    qint64 m_serviceQuickAddSequence;
    bool m_couldPresentServiceQuickAdd = false;
    bool m_isPersonalProjectPresented = false;
};
