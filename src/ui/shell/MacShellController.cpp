/*
 * Keeps the shell's state in step with the signed-in user, the store and the session, and
 * republishes it to the view as properties. Each store revision runs syncWithStore, which
 * refreshes overdue counts, projects and sidebar counts from the owner's snapshot, drops a project
 * selection the ready snapshot no longer holds, and hands the same snapshot to the reveal
 * resolver. rebuildSidebar and updateAccountHeader then recompute the sidebar rows and the header
 * from scratch. A change of user bumps m_userGeneration, so background loads begun for an earlier
 * user skip their final rebuild. Session requests reach setSelection through
 * applyRequestedSurface.
 */
#include "ui/shell/MacShellController.h"

#include "models/SmartFilter.h"
#include "platform/async/RunToEnd.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "ui/shell/MacAccountHeader.h"
#include "ui/shell/MacNameSheetState.h"
#include "ui/shell/MacNotificationRevealResolver.h"
#include "ui/shell/MacShellSession.h"
#include "ui/shell/MacShellWorkspace.h"
#include "ui/shell/MacSidebarContent.h"
#include "ui/shell/MacSidebarCounts.h"
#include "ui/shell/MacSidebarListModel.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// Runs the task to its end without awaiting it, logging under the UI category.
void runInBackground(QCoro::Task<> work)
{
    zelvor::async::runInBackground(std::move(work), AppLog::ui());
}

// With no visibility map every item shows, and a key the map lacks also counts as visible.
bool isVisible(const std::optional<QMap<QString, bool>> &visibility, const QString &key)
{
    return !visibility || visibility->value(key, true);
}

} // namespace

// Members are built in their declaration order, which this list follows: the dialogs need the
// collapsed sections, the sheet requests need the dialogs, and the context menus need both, so
// reordering the declarations would hand them unbuilt objects.
MacShellController::MacShellController(Parts parts, QObject *parent)
    : QObject(parent), m_session(parts.session), m_workspace(parts.workspace), m_projects(parts.projects),
      m_sidebar(new MacSidebarListModel(this)), m_counts(new MacSidebarCounts(this)),
      m_accountHeader(new MacAccountHeader(this)),
      m_reveals(new MacNotificationRevealResolver(m_session, m_workspace, this)),
      m_collapsedSections(new MacCollapsedSections(parts.memory, this)),
      m_dialogs(new MacSidebarDialogs(m_projects, *m_collapsedSections, this)),
      m_sheetRequests(new MacShellSheetRequests(m_session, m_projects, *m_dialogs, this)),
      m_contextMenus({m_projects, *m_dialogs, *m_sheetRequests, std::move(parts.webAppBaseUrl)})
{
    connect(&m_workspace, &MacShellWorkspace::revisionChanged, this, &MacShellController::syncWithStore);
    connect(&m_workspace, &MacShellWorkspace::startOfTodayChanged, this, &MacShellController::handleDayBoundary);
    connect(&m_workspace, &MacShellWorkspace::currentUserProfileChanged, this,
            &MacShellController::updateAccountHeader);
    connect(&m_session, &MacShellSession::refreshTokenChanged, this, &MacShellController::handleRefreshRequest);
    connect(&m_session, &MacShellSession::requestedSurfaceChanged, this, &MacShellController::applyRequestedSurface);
    // The session's quick-add command opens the composer preset to the selected project, or to
    // none when no project page is selected.
    connect(&m_session, &MacShellSession::quickAddTokenChanged, this,
            [this] { m_sheetRequests->openQuickAddFromCommand(selectedProjectId()); });
    connect(&m_session, &MacShellSession::presentationChanged, this, [this] {
        rebuildSidebar();
        updateAccountHeader();
        m_sheetRequests->followPresentationState();
    });
    // The resolver is the receiver, so this connection ends with the resolver.
    connect(&m_session, &MacShellSession::pendingActivationChanged, m_reveals, [this] { m_reveals->resolvePending(); });
    connect(&m_projects, &MacSidebarProjects::contentChanged, this, [this] {
        rebuildSidebar();
        emit detailChanged();
        emit projectPickerSectionsChanged();
    });
    connect(&m_projects, &MacSidebarProjects::regroupAnimated, this, &MacShellController::sidebarRegroupAnimated);
    connect(m_counts, &MacSidebarCounts::countsChanged, this, &MacShellController::rebuildSidebar);
    connect(m_collapsedSections, &MacCollapsedSections::changed, this, &MacShellController::rebuildSidebar);
    connect(m_dialogs, &MacSidebarDialogs::dialogsChanged, this, &MacShellController::dialogsChanged);
    connect(m_sheetRequests, &MacShellSheetRequests::requestsChanged, this, &MacShellController::dialogsChanged);

    // What the view sees when it first appears.
    syncWithStore();
    // m_userId is still empty here, so syncWithStore returned at once and these calls publish the
    // signed-out state.
    m_reveals->resolvePending();
    rebuildSidebar();
    updateAccountHeader();
    m_sheetRequests->followPresentationState();
}

MacShellController::~MacShellController() = default;

QObject *MacShellController::sidebarObject() const
{
    return m_sidebar;
}
QObject *MacShellController::countsObject() const
{
    return m_counts;
}
MacAccountHeader *MacShellController::accountHeaderObject() const
{
    return m_accountHeader;
}
MacNameSheetState *MacShellController::sectionSheetObject() const
{
    return &m_dialogs->sectionSheet();
}
MacNameSheetState *MacShellController::projectRenameSheetObject() const
{
    return &m_dialogs->projectRenameSheet();
}

// --- The signed-in user ---

void MacShellController::setUser(const QString &userId)
{
    setUserId(userId.isEmpty() ? std::nullopt : UuidText::parse(userId));
}

void MacShellController::setUserId(std::optional<QUuid> userId)
{
    // The same user again does nothing, so no reload starts.
    if (userId == m_userId)
        return;
    m_userId = userId;
    // Lets in-flight work spot a stale user: sign in A (generation 1), switch to B (generation 2),
    // and A's load finishing compares 1 with 2 and stops.
    ++m_userGeneration;
    // The helpers learn the user before any signal, so observers reacting to userChanged see them
    // already updated.
    m_reveals->setUserId(userId);
    m_sheetRequests->setUserId(userId);
    m_collapsedSections->setUserId(userId);
    emit userChanged();
    emit detailChanged();
    if (userId) {
        m_reveals->resolvePending();
        runInBackground(runSignedIn(*userId, m_userGeneration));
    } else {
        // On sign-out the counts and projects are emptied; syncWithStore below then returns early,
        // so rebuildSidebar shows an empty signed-out sidebar.
        m_counts->clear();
        m_projectOverdueCounts.clear();
        m_projects.reset();
    }
    syncWithStore();
    rebuildSidebar();
    updateAccountHeader();
    m_sheetRequests->followPresentationState();
}

QCoro::Task<> MacShellController::runSignedIn(QUuid userId, quint64 generation)
{
    // The root view's controller already started both realtime channels for this user.
    m_projects.attach(userId);
    // Both loads start at once; the task ends when both have.
    QCoro::Task<> store = m_workspace.refreshWorkspace(userId, false);
    QCoro::Task<> projects = m_projects.loadIfNeeded();
    // Taken before awaiting because the controller may be destroyed while the loads run; after
    // resuming it is checked before any member is read.
    const QPointer<MacShellController> self(this);
    co_await std::move(store);
    co_await std::move(projects);
    // The generation is read only after the pointer proves the object alive, and a mismatch means
    // another user signed in meanwhile.
    if (!self || generation != m_userGeneration)
        co_return;
    rebuildSidebar();
}

// --- Selection and the detail pane ---

void MacShellController::select(const QString &surfaceId)
{
    // Ids that name no surface are ignored.
    if (std::optional<MacSurface> surface = MacSurface::fromId(surfaceId))
        setSelection(*surface);
}

void MacShellController::selectProject(const QString &projectId)
{
    if (const std::optional<QUuid> id = UuidText::parse(projectId))
        setSelection(MacSurface::project(*id));
}

void MacShellController::setSelection(std::optional<MacSurface> selection)
{
    // An equal selection emits nothing and leaves reveals alone.
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
    emit detailChanged();
    // Reveals waiting for a surface this selection does not show are released so they can be
    // attempted again.
    m_reveals->releaseRevealsOutsideSelection(selection);
    updateAccountHeader();
}

QString MacShellController::detailKind() const
{
    if (!m_userId)
        return QStringLiteral("signedOut");
    // No selection reads as My Home; a selected project the sidebar's projects do not hold shows
    // the unavailable state instead of a page.
    const MacSurface surface = m_selection.value_or(MacSurface(MacSurface::Kind::myHome));
    if (surface.kind() == MacSurface::Kind::project && !m_projects.projectWithId(surface.projectId()))
        return QStringLiteral("projectUnavailable");
    return QStringLiteral("page");
}

QString MacShellController::detailProjectId() const
{
    if (detailKind() != QStringLiteral("page"))
        return {};
    const MacSurface surface = m_selection.value_or(MacSurface(MacSurface::Kind::myHome));
    // Given in upper-case text, and empty for any non-project page.
    return surface.kind() == MacSurface::Kind::project ? UuidText::upper(surface.projectId()) : QString();
}

QString MacShellController::detailTitle() const
{
    const MacSurface surface = m_selection.value_or(MacSurface(MacSurface::Kind::myHome));
    if (surface.kind() == MacSurface::Kind::project) {
        // Falls back to the surface's own title when the project is not held.
        if (const std::optional<Project> project = m_projects.projectWithId(surface.projectId()))
            return project->name;
    }
    return surface.title();
}

QString MacShellController::detailSymbol() const
{
    return m_selection.value_or(MacSurface(MacSurface::Kind::myHome)).symbolName();
}

QString MacShellController::detailIdentity() const
{
    // E.g. the upper-case user id, "#" and "medium"; either part changing makes the view build the
    // page anew.
    return m_userId ? UuidText::upper(*m_userId) + QLatin1Char('#') + m_interfaceSize : QString();
}

QString MacShellController::detailTaskList() const
{
    if (detailKind() != QStringLiteral("page"))
        return {};
    // Kinds without a case here have their own pages and get an empty list.
    switch (m_selection.value_or(MacSurface(MacSurface::Kind::myHome)).kind()) {
    case MacSurface::Kind::tasks:
        return QStringLiteral("all");
    case MacSurface::Kind::important:
        return SmartFilter(SmartFilter::important).id();
    case MacSurface::Kind::assigned:
        return SmartFilter(SmartFilter::assigned).id();
    case MacSurface::Kind::unassigned:
        return SmartFilter(SmartFilter::unassigned).id();
    case MacSurface::Kind::thisWeek:
        return SmartFilter(SmartFilter::thisWeek).id();
    case MacSurface::Kind::overdue:
        return SmartFilter(SmartFilter::overdue).id();
    case MacSurface::Kind::stale:
        return SmartFilter(SmartFilter::stale).id();
    default:
        return {};
    }
}

QString MacShellController::userIdText() const
{
    return m_userId ? UuidText::upper(*m_userId) : QString();
}

std::optional<QList<SidebarSection>> MacShellController::projectPickerSections() const
{
    const QList<SidebarSection> sections = m_projects.sections();
    // An empty section list is reported as no sections at all.
    if (sections.isEmpty())
        return std::nullopt;
    return sections;
}

void MacShellController::setInterfaceSize(const QString &raw)
{
    if (raw == m_interfaceSize)
        return;
    m_interfaceSize = raw;
    emit detailChanged();
}

void MacShellController::refreshProjects()
{
    // Forced reload, so a project that only just appeared can be found.
    runInBackground(m_projects.load(true));
}

void MacShellController::requestActivity()
{
    // Goes through the session so that applyRequestedSurface makes the selection, the same path
    // other session requests take.
    m_session.setRequestedSurface(MacSurface(MacSurface::Kind::activity));
}

void MacShellController::requestNotifications()
{
    m_session.setRequestedSurface(MacSurface(MacSurface::Kind::notifications));
}

// --- Reactions ---

void MacShellController::syncWithStore()
{
    if (!m_userId)
        return;
    const TaskStoreSnapshot snapshot = m_workspace.snapshotForOwner(*m_userId);
    const Timestamp now = m_workspace.now();
    // Overdue counts and projects change only from a ready snapshot, so a loading store does not
    // blank the sidebar; the surface counts follow every snapshot.
    if (snapshot.isReady) {
        m_projectOverdueCounts = MacSidebarCounts::overdueCountsByProject(snapshot, now, m_workspace.calendar());
        m_projects.applyProjects(snapshot.projects, m_workspace.currentUserProfile());
    }
    m_counts->update(snapshot, *m_userId, now, m_workspace.calendar());
    if (snapshot.isReady) {
        if (m_selection && m_selection->kind() == MacSurface::Kind::project) {
            const QUuid selected = m_selection->projectId();
            const bool held = std::any_of(snapshot.projects.cbegin(), snapshot.projects.cend(),
                                          [&](const Project &project) { return project.id == selected; });
            // A ready snapshot without the selected project means it was removed or lost, so the
            // selection returns to My Home.
            if (!held)
                setSelection(MacSurface(MacSurface::Kind::myHome));
        }
        m_session.setCheckInsEnabled(snapshot.checkInsEnabled);
        m_session.setSmartFilterVisibility(snapshot.smartFilterVisibility);
    }
    // The same snapshot is handed over so the resolver checks targets against what the sidebar now
    // shows.
    m_reveals->resolvePending(snapshot);
    rebuildSidebar();
    updateAccountHeader();
}

void MacShellController::handleDayBoundary()
{
    if (!m_userId)
        return;
    const TaskStoreSnapshot snapshot = m_workspace.snapshotForOwner(*m_userId);
    // Overdue counts are recomputed with the new time straight away, before the forced refresh
    // below brings new data.
    m_projectOverdueCounts =
        MacSidebarCounts::overdueCountsByProject(snapshot, m_workspace.now(), m_workspace.calendar());
    const QDate today = m_workspace.calendar().day(m_workspace.now());
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS shell reacting to day boundary %{public}s; refreshing the store",
        {m_workspace.calendar().locale().toString(today, QLocale::ShortFormat)});
    runInBackground(m_workspace.refreshWorkspace(*m_userId, true));
    rebuildSidebar();
}

void MacShellController::handleRefreshRequest()
{
    if (!m_userId)
        return;
    // Both the store and the projects reload, forced.
    runInBackground(m_workspace.refreshWorkspace(*m_userId, true));
    runInBackground(m_projects.load(true));
}

void MacShellController::applyRequestedSurface()
{
    const std::optional<MacSurface> requested = m_session.requestedSurface();
    if (!requested)
        return;
    setSelection(*requested);
    // Clearing afterwards lets the same surface be requested again; a call with nothing requested
    // returns at once.
    m_session.setRequestedSurface(std::nullopt);
}

// --- Sidebar ---

void MacShellController::rebuildSidebar()
{
    MacSidebarContent::Inputs inputs;
    inputs.isSignedIn = m_userId.has_value();
    inputs.checkInsEnabled = m_session.checkInsEnabled();
    inputs.smartFilterVisibility = m_session.smartFilterVisibility();
    inputs.surfaceCounts = m_counts->counts();
    // Groups and per-project task counts come in only for a signed-in user; the rest is always
    // passed.
    if (m_userId) {
        inputs.groups = m_projects.groups();
        inputs.activeTaskCounts = m_projects.activeTaskCounts();
    }
    inputs.projectOverdueCounts = m_projectOverdueCounts;
    inputs.collapsedSections = m_collapsedSections->ids();
    m_sidebar->setRows(MacSidebarContent::rows(inputs));
}

void MacShellController::updateAccountHeader()
{
    const std::optional<QMap<QString, bool>> visibility = m_session.smartFilterVisibility();
    MacAccountHeader::State state;
    state.isSignedIn = m_userId.has_value();
    if (m_userId)
        state.profile = m_workspace.currentUserProfile();
    state.showsNotificationsBell = isVisible(visibility, QStringLiteral("notifications"));
    state.showsActivity = isVisible(visibility, QStringLiteral("activity"));
    // Highlighted only while the Activity surface itself is selected.
    state.isActivityHighlighted = m_selection == MacSurface(MacSurface::Kind::activity);
    m_accountHeader->setState(std::move(state));
}

std::optional<QUuid> MacShellController::selectedProjectId() const
{
    if (m_selection && m_selection->kind() == MacSurface::Kind::project)
        return m_selection->projectId();
    return std::nullopt;
}

void MacShellController::triggerProjectMenuItem(const QString &projectSurfaceId, const QString &groupId, int action,
                                                const QString &argument)
{
    // The view names the row's group too; a project's menu acts on the project alone.
    Q_UNUSED(groupId)
    m_contextMenus.triggerProjectMenuItem(projectSurfaceId, action, argument);
}

// --- Quick add and new projects ---

void MacShellController::reportQuickAddError(const QString &message)
{
    // An unchanged message emits nothing; an empty one clears the error.
    if (message == m_quickAddError)
        return;
    m_quickAddError = message;
    emit dialogsChanged();
}

void MacShellController::requestTaskQuickAdd(const QString &projectId)
{
    // The parse result is passed as it is, so text that gives no id opens a composer bound to no
    // project.
    m_sheetRequests->requestQuickAdd(UuidText::parse(projectId));
}

void MacShellController::requestPersonalTaskQuickAdd(const QString &projectId, const QString &label)
{
    // Text that gives no id opens nothing.
    if (const std::optional<QUuid> id = UuidText::parse(projectId))
        m_sheetRequests->requestPersonalQuickAdd(*id, label);
}

void MacShellController::projectCreated(const std::optional<QString> &sectionId)
{
    // No section means nothing to expand.
    if (sectionId)
        m_collapsedSections->expand(*sectionId);
}

#include "moc_MacShellController.cpp"
