/*
 * Keeps at most one quick-add request, one new-project request and a personal-project flag, and
 * announces each change through requestsChanged. Requests come from sidebar menus, from the
 * session's token signals and from queued Services texts, and each of them needs a signed-in user
 * and no open request of its kind. Both request setters ignore an unchanged value and otherwise
 * re-run followPresentationState. That method watches for the shell becoming free and then, on a
 * zero-delay timer, lets MacServiceQuickAddPresenter turn the next queued Services text into the
 * quick-add request.
 */
#include "ui/shell/MacShellSheetRequests.h"

#include "ui/shell/MacServiceQuickAddPresenter.h"
#include "ui/shell/MacShellSession.h"
#include "ui/shell/MacSidebarDialogs.h"
#include "ui/shell/MacSidebarProjects.h"

#include <QtCore/QTimer>

MacShellSheetRequests::MacShellSheetRequests(MacShellSession &session, MacSidebarProjects &projects,
                                             const MacSidebarDialogs &dialogs, QObject *parent)
    : QObject(parent), m_session(session), m_projects(projects), m_dialogs(dialogs),
      m_serviceQuickAddSequence(MacServiceQuickAddPresenter::firstId)
{
    // A bump of the session's new-project token opens the sheet; a Services revision tries to
    // present the queued text.
    connect(&m_session, &MacShellSession::newProjectTokenChanged, this,
            &MacShellSheetRequests::openNewProjectFromCommand);
    connect(&m_session, &MacShellSession::serviceQuickAddRevisionChanged, this,
            &MacShellSheetRequests::presentServiceQuickAdd);
    // Losing the right to manage local projects closes an open new-project sheet; gaining it opens
    // nothing.
    connect(&m_projects, &MacSidebarProjects::canManageLocalProjectsChanged, this, [this] {
        if (!m_projects.canManageLocalProjects())
            closeNewProject();
    });
    // Sidebar dialogs opening or closing can free or block the shell for a Services text.
    connect(&m_dialogs, &MacSidebarDialogs::presentationChanged, this, &MacShellSheetRequests::followPresentationState);
}

void MacShellSheetRequests::setUserId(std::optional<QUuid> userId)
{
    m_userId = userId;
    // Any call, even with the same id or with none, drops the open composer and the
    // personal-project sheet; an open new-project request stays.
    setQuickAddRequest(std::nullopt);
    closePersonalProject();
}

void MacShellSheetRequests::closeQuickAdd()
{
    setQuickAddRequest(std::nullopt);
}

void MacShellSheetRequests::closeNewProject()
{
    setNewProjectRequest(std::nullopt);
}

void MacShellSheetRequests::requestQuickAdd(std::optional<QUuid> projectId)
{
    if (!m_userId || m_quickAddRequest)
        return;
    // Menu requests take ids counting down from 0, so the first is -1 and the next -2, and each
    // request carries an id unlike the one before.
    --m_menuQuickAddSequence;
    setQuickAddRequest(MacQuickAddRequest{m_menuQuickAddSequence, projectId, std::nullopt, std::nullopt, std::nullopt});
}

void MacShellSheetRequests::requestPersonalQuickAdd(const QUuid &projectId, const QString &label)
{
    if (!m_userId || m_quickAddRequest)
        return;
    --m_menuQuickAddSequence;
    setQuickAddRequest(MacQuickAddRequest{m_menuQuickAddSequence, projectId, std::nullopt, std::nullopt, label});
}

void MacShellSheetRequests::requestNewProject(std::optional<QString> sectionId)
{
    if (!m_userId || !m_projects.canManageLocalProjects() || m_newProjectRequest)
        return;
    --m_menuNewProjectSequence;
    setNewProjectRequest(MacNewProjectRequest{m_menuNewProjectSequence, std::move(sectionId)});
}

void MacShellSheetRequests::requestPersonalProject()
{
    if (!m_userId || m_isPersonalProjectPresented)
        return;
    m_isPersonalProjectPresented = true;
    emit requestsChanged();
}

void MacShellSheetRequests::closePersonalProject()
{
    if (!m_isPersonalProjectPresented)
        return;
    m_isPersonalProjectPresented = false;
    emit requestsChanged();
}

void MacShellSheetRequests::openQuickAddFromCommand(std::optional<QUuid> selectedProjectId)
{
    if (!m_userId || m_quickAddRequest)
        return;
    // The session's own project wins, and the selected project is only the fallback; the request's
    // id is the session's current quick-add token.
    std::optional<QUuid> projectId = m_session.quickAddProjectId();
    if (!projectId)
        projectId = selectedProjectId;
    setQuickAddRequest(MacQuickAddRequest{m_session.quickAddToken(), projectId, std::nullopt,
                                          m_session.quickAddPipelineLaneUserId(), std::nullopt});
}

void MacShellSheetRequests::openNewProjectFromCommand()
{
    if (!m_userId || !m_projects.canManageLocalProjects() || m_newProjectRequest)
        return;
    setNewProjectRequest(MacNewProjectRequest{m_session.newProjectToken(), std::nullopt});
}

bool MacShellSheetRequests::canPresentServiceQuickAdd() const
{
    // A Services text may show only while somebody is signed in and no request of this class,
    // sidebar dialog, page composer or main-window sheet is on screen.
    return m_userId && !m_quickAddRequest && !m_newProjectRequest && !m_dialogs.isPresenting()
        && !m_session.isQuickAddComposerPresented() && !m_session.isMainWindowPresentingSheet();
}

void MacShellSheetRequests::presentServiceQuickAdd()
{
    // presentNext works on a copy and may fill it with the next queued text; only when it reports
    // success does the copy become the current request.
    std::optional<MacQuickAddRequest> request = m_quickAddRequest;
    if (!MacServiceQuickAddPresenter::presentNext(m_userId.has_value(), canPresentServiceQuickAdd(), request,
                                                  m_serviceQuickAddSequence, m_session))
        return;
    setQuickAddRequest(std::move(request));
}

void MacShellSheetRequests::followPresentationState()
{
    const bool canPresent = canPresentServiceQuickAdd();
    // Only a change from blocked to free schedules an attempt, so repeated calls while the shell
    // stays free queue one attempt rather than one per call.
    if (canPresent && !m_couldPresentServiceQuickAdd)
        QTimer::singleShot(0, this, &MacShellSheetRequests::presentServiceQuickAdd);
    m_couldPresentServiceQuickAdd = canPresent;
}

void MacShellSheetRequests::setQuickAddRequest(std::optional<MacQuickAddRequest> request)
{
    // An equal request changes nothing and emits nothing.
    if (request == m_quickAddRequest)
        return;
    m_quickAddRequest = std::move(request);
    emit requestsChanged();
    // Closing the composer can be what frees the shell, so the presentation state is checked after
    // every change.
    followPresentationState();
}

void MacShellSheetRequests::setNewProjectRequest(std::optional<MacNewProjectRequest> request)
{
    if (request == m_newProjectRequest)
        return;
    m_newProjectRequest = std::move(request);
    emit requestsChanged();
    followPresentationState();
}

#include "moc_MacShellSheetRequests.cpp"
