/*
 * Coordinates the shell's sidebar, detail pane, account header, sheets and dialogs around the
 * session, workspace store, project list and per-user memory it is given. Signals from those parts
 * drive syncWithStore, rebuildSidebar, updateAccountHeader and followPresentationState, which
 * recompute their output from current state rather than patching it. The signed-in user is the
 * central state. Changing it bumps a generation counter that background tasks compare after
 * awaiting, so results meant for an earlier user are dropped. Open sheets, alerts and requests are
 * kept as optionals, and each change to them re-checks whether a queued service quick add may now
 * be shown.
 */
#include "mac/shell/MacShellController.h"

#include "mac/shell/MacAccountHeader.h"
#include "mac/shell/MacNameSheetState.h"
#include "mac/shell/MacNotificationRevealResolver.h"
#include "mac/shell/MacProjectLink.h"
#include "mac/shell/MacServiceQuickAddPresenter.h"
#include "mac/shell/MacShellSession.h"
#include "mac/shell/MacShellWorkspace.h"
#include "mac/shell/MacSidebarContent.h"
#include "mac/shell/MacSidebarCounts.h"
#include "mac/shell/MacSidebarDialogTexts.h"
#include "mac/shell/MacSidebarListModel.h"
#include "mac/shell/MacSidebarMemory.h"
#include "mac/shell/MacSidebarMenus.h"
#include "models/SmartFilter.h"
#include "platform/async/RunToEnd.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// Starts the task without awaiting it, handing it the UI log category; the caller returns before
// the work ends.
void runInBackground(QCoro::Task<> work)
{
    zelvor::async::runInBackground(std::move(work), AppLog::ui());
}

// A missing map shows everything, and a key absent from the map defaults to visible; with
// {activity: false}, only activity is hidden.
bool isVisible(const std::optional<QMap<QString, bool>> &visibility, const QString &key)
{
    return !visibility || visibility->value(key, true);
}

} // namespace

// The session, workspace, projects and memory are kept as references to shared parts. The sidebar
// model, counts, header, sheets and reveal resolver are children owned through QObject parenting.
MacShellController::MacShellController(Parts parts, QObject *parent)
    : QObject(parent), m_session(parts.session), m_workspace(parts.workspace), m_projects(parts.projects),
      m_memory(parts.memory), m_webAppBaseUrl(std::move(parts.webAppBaseUrl)), m_sidebar(new MacSidebarListModel(this)),
      m_counts(new MacSidebarCounts(this)), m_accountHeader(new MacAccountHeader(this)),
      m_sectionSheet(new MacNameSheetState(this)), m_projectRenameSheet(new MacNameSheetState(this)),
      m_reveals(new MacNotificationRevealResolver(m_session, m_workspace, this)),
      m_serviceQuickAddSequence(MacServiceQuickAddPresenter::firstId)
{
    // Store revisions, the day boundary and profile changes each lead to a recomputation of
    // derived state.
    connect(&m_workspace, &MacShellWorkspace::revisionChanged, this, &MacShellController::syncWithStore);
    connect(&m_workspace, &MacShellWorkspace::startOfTodayChanged, this, &MacShellController::handleDayBoundary);
    connect(&m_workspace, &MacShellWorkspace::currentUserProfileChanged, this,
            &MacShellController::updateAccountHeader);
    connect(&m_session, &MacShellSession::refreshTokenChanged, this, &MacShellController::handleRefreshRequest);
    connect(&m_session, &MacShellSession::requestedSurfaceChanged, this, &MacShellController::applyRequestedSurface);
    connect(&m_session, &MacShellSession::quickAddTokenChanged, this, &MacShellController::openQuickAddFromCommand);
    connect(&m_session, &MacShellSession::newProjectTokenChanged, this, &MacShellController::openNewProjectFromCommand);
    connect(&m_session, &MacShellSession::serviceQuickAddRevisionChanged, this,
            &MacShellController::presentServiceQuickAdd);
    // A presentation change can alter what the sidebar, the header and the service quick-add gate
    // show, so all three are refreshed.
    connect(&m_session, &MacShellSession::presentationChanged, this, [this] {
        rebuildSidebar();
        updateAccountHeader();
        followPresentationState();
    });
    // The lambda's context is m_reveals, so this connection ends if that child is destroyed first.
    connect(&m_session, &MacShellSession::pendingActivationChanged, m_reveals, [this] { m_reveals->resolvePending(); });
    // Project content feeds the sidebar, the detail pane's title and availability, and the picker
    // sections, so each is told.
    connect(&m_projects, &MacSidebarProjects::contentChanged, this, [this] {
        rebuildSidebar();
        emit detailChanged();
        emit projectPickerSectionsChanged();
    });
    // The error message is part of canPresentServiceQuickAdd, so the gate must be re-evaluated
    // whenever it appears or clears.
    connect(&m_projects, &MacSidebarProjects::mutationErrorMessageChanged, this, [this] {
        emit dialogsChanged();
        followPresentationState();
    });
    // Only a loss of the right, while a new-project dialog is open, closes that dialog.
    connect(&m_projects, &MacSidebarProjects::canManageLocalProjectsChanged, this, [this] {
        if (!m_projects.canManageLocalProjects() && m_newProjectRequest)
            closeNewProject();
    });
    connect(m_counts, &MacSidebarCounts::countsChanged, this, &MacShellController::rebuildSidebar);
    connect(m_sectionSheet, &MacNameSheetState::confirmed, this, &MacShellController::commitSectionNaming);
    // The pending naming is dropped before the dismiss, so a later confirmed signal finds nothing
    // to commit.
    connect(m_sectionSheet, &MacNameSheetState::cancelled, this, [this] {
        m_sectionNaming.reset();
        m_sectionSheet->dismiss();
        followPresentationState();
    });
    connect(m_projectRenameSheet, &MacNameSheetState::confirmed, this, &MacShellController::commitProjectRename);
    connect(m_projectRenameSheet, &MacNameSheetState::cancelled, this, [this] {
        m_projectRenameTarget.reset();
        m_projectRenameSheet->dismiss();
        followPresentationState();
    });

    // What the view sees when it first appears.
    syncWithStore();
    // syncWithStore does nothing while no user is set, so these calls make sure the sidebar,
    // header and gate are built in either case.
    m_reveals->resolvePending();
    rebuildSidebar();
    updateAccountHeader();
    followPresentationState();
}

MacShellController::~MacShellController() = default;

// Hands out owned children as plain QObject pointers; they live as long as the controller, their
// parent.
QObject *MacShellController::sidebarObject() const
{
    return m_sidebar;
}
QObject *MacShellController::countsObject() const
{
    return m_counts;
}
QObject *MacShellController::accountHeaderObject() const
{
    return m_accountHeader;
}
QObject *MacShellController::sectionSheetObject() const
{
    return m_sectionSheet;
}
QObject *MacShellController::projectRenameSheetObject() const
{
    return m_projectRenameSheet;
}

// --- The signed-in user ---

void MacShellController::setUser(const QString &userId)
{
    // An empty string means no user without parsing; other text goes through UuidText::parse.
    setUserId(userId.isEmpty() ? std::nullopt : UuidText::parse(userId));
}

// A repeat of the current user is ignored. Otherwise m_userGeneration is bumped so that
// runSignedIn and deleteSection can tell that work started earlier is stale.
void MacShellController::setUserId(std::optional<QUuid> userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    ++m_userGeneration;
    m_reveals->setUserId(userId);
    // An open quick add belongs to the previous user, so it is closed. Collapsed sections are
    // remembered per user, and signing out empties the set.
    setQuickAddRequest(std::nullopt);
    m_collapsedSections = userId ? m_memory.collapsedSections(*userId) : QSet<QString>();
    emit userChanged();
    emit detailChanged();
    // Signing in resolves pending reveals and loads in the background with the current generation.
    // Signing out clears the counts, the overdue counts and the projects at once.
    if (userId) {
        m_reveals->resolvePending();
        runInBackground(runSignedIn(*userId, m_userGeneration));
    } else {
        m_counts->clear();
        m_projectOverdueCounts.clear();
        m_projects.reset();
    }
    // These run after the branch, so the sidebar, header and gate reflect either the new user or
    // the cleared state.
    syncWithStore();
    rebuildSidebar();
    updateAccountHeader();
    followPresentationState();
}

QCoro::Task<> MacShellController::runSignedIn(QUuid userId, quint64 generation)
{
    // The root view's controller already started both realtime channels for this user.
    m_projects.attach(userId);
    // Both loads start at once; the task ends when both have.
    QCoro::Task<> store = m_workspace.refreshWorkspace(userId, false);
    QCoro::Task<> projects = m_projects.loadIfNeeded();
    // The pointer is taken before suspending. After the awaits, a null self means the controller
    // was destroyed. A different m_userGeneration means the user changed meanwhile: generation 3
    // against a current 4 returns without touching the sidebar.
    const QPointer<MacShellController> self(this);
    co_await std::move(store);
    co_await std::move(projects);
    if (!self || generation != m_userGeneration)
        co_return;
    rebuildSidebar();
}

// --- Selection and the detail pane ---

void MacShellController::select(const QString &surfaceId)
{
    // Unknown ids are ignored and leave the selection as it was.
    if (std::optional<MacSurface> surface = MacSurface::fromId(surfaceId))
        setSelection(*surface);
}

// Equal selections do nothing. A change releases reveals outside the new selection and refreshes
// the header, whose activity highlight depends on the selection.
void MacShellController::setSelection(std::optional<MacSurface> selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
    emit detailChanged();
    m_reveals->releaseRevealsOutsideSelection(selection);
    updateAccountHeader();
}

// No selection counts as the home surface. A selected project that m_projects does not hold gives
// projectUnavailable instead of a page.
QString MacShellController::detailKind() const
{
    if (!m_userId)
        return QStringLiteral("signedOut");
    const MacSurface surface = m_selection.value_or(MacSurface(MacSurface::Kind::myHome));
    if (surface.kind() == MacSurface::Kind::project && !m_projects.projectWithId(surface.projectId()))
        return QStringLiteral("projectUnavailable");
    return QStringLiteral("page");
}

// A project surface shows the project's current name when it is known, and otherwise the surface's
// own title.
QString MacShellController::detailTitle() const
{
    const MacSurface surface = m_selection.value_or(MacSurface(MacSurface::Kind::myHome));
    if (surface.kind() == MacSurface::Kind::project) {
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
    // Joins the upper-case user id, '#' and the raw interface size text, so the identity changes
    // when either part changes. It is empty while signed out.
    return m_userId ? UuidText::upper(*m_userId) + QLatin1Char('#') + m_interfaceSize : QString();
}

// Only plain pages map to a list: "all" for tasks, a smart filter id for the six filter kinds, and
// an empty string for every other surface, the signed-out state or an unavailable project.
QString MacShellController::detailTaskList() const
{
    if (detailKind() != QStringLiteral("page"))
        return {};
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

// An empty section list is reported as no value rather than as an empty list.
std::optional<QList<SidebarSection>> MacShellController::projectPickerSections() const
{
    const QList<SidebarSection> sections = m_projects.sections();
    if (sections.isEmpty())
        return std::nullopt;
    return sections;
}

// The text is stored unchanged; detailIdentity includes it, so a change emits detailChanged.
void MacShellController::setInterfaceSize(const QString &raw)
{
    if (raw == m_interfaceSize)
        return;
    m_interfaceSize = raw;
    emit detailChanged();
}

void MacShellController::refreshProjects()
{
    // Reloads with the flag set, as handleRefreshRequest does, instead of going through
    // loadIfNeeded as sign-in does.
    runInBackground(m_projects.load(true));
}

void MacShellController::requestActivity()
{
    // Goes through the session rather than selecting directly, so it takes the same path as any
    // other request, through applyRequestedSurface.
    m_session.setRequestedSurface(MacSurface(MacSurface::Kind::activity));
}

void MacShellController::requestNotifications()
{
    m_session.setRequestedSurface(MacSurface(MacSurface::Kind::notifications));
}

// --- Reactions ---

void MacShellController::syncWithStore()
{
    // Does nothing while signed out. Counts are updated from every snapshot. Overdue counts,
    // projects, the selection check and the session flags change only from a ready snapshot, so a
    // snapshot still loading never clears them.
    if (!m_userId)
        return;
    const TaskStoreSnapshot snapshot = m_workspace.snapshotForOwner(*m_userId);
    const Timestamp now = m_workspace.now();
    if (snapshot.isReady) {
        m_projectOverdueCounts = MacSidebarCounts::overdueCountsByProject(snapshot, now, m_workspace.calendar());
        m_projects.applyProjects(snapshot.projects, m_workspace.currentUserProfile());
    }
    m_counts->update(snapshot, *m_userId, now, m_workspace.calendar());
    if (snapshot.isReady) {
        // A selected project that is no longer among the snapshot's projects sends the selection
        // to the home surface.
        if (m_selection && m_selection->kind() == MacSurface::Kind::project) {
            const QUuid selected = m_selection->projectId();
            const bool held = std::any_of(snapshot.projects.cbegin(), snapshot.projects.cend(),
                                          [&](const Project &project) { return project.id == selected; });
            if (!held)
                setSelection(MacSurface(MacSurface::Kind::myHome));
        }
        m_session.setCheckInsEnabled(snapshot.checkInsEnabled);
        m_session.setSmartFilterVisibility(snapshot.smartFilterVisibility);
    }
    // Pending reveals get another attempt with each snapshot, whether it is ready or not.
    m_reveals->resolvePending(snapshot);
    rebuildSidebar();
    updateAccountHeader();
}

// Overdue counts depend on the current day, so they are recomputed from the current snapshot right
// away, before the forced refresh brings new data.
void MacShellController::handleDayBoundary()
{
    if (!m_userId)
        return;
    const TaskStoreSnapshot snapshot = m_workspace.snapshotForOwner(*m_userId);
    m_projectOverdueCounts =
        MacSidebarCounts::overdueCountsByProject(snapshot, m_workspace.now(), m_workspace.calendar());
    const QDate today = m_workspace.calendar().day(m_workspace.now());
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS shell reacting to day boundary %{public}s; refreshing the store",
        {m_workspace.calendar().locale().toString(today, QLocale::ShortFormat)});
    runInBackground(m_workspace.refreshWorkspace(*m_userId, true));
    rebuildSidebar();
}

// Forces both the store and the project list to reload; the two tasks run without waiting on each
// other.
void MacShellController::handleRefreshRequest()
{
    if (!m_userId)
        return;
    runInBackground(m_workspace.refreshWorkspace(*m_userId, true));
    runInBackground(m_projects.load(true));
}

void MacShellController::applyRequestedSurface()
{
    // The request is consumed: it is selected, then cleared in the session.
    const std::optional<MacSurface> requested = m_session.requestedSurface();
    if (!requested)
        return;
    setSelection(*requested);
    m_session.setRequestedSurface(std::nullopt);
}

// --- Sidebar ---

void MacShellController::rebuildSidebar()
{
    // Gathers every input the sidebar rows depend on and replaces all rows at once. Groups and
    // active task counts keep their defaults while signed out.
    MacSidebarContent::Inputs inputs;
    inputs.isSignedIn = m_userId.has_value();
    inputs.checkInsEnabled = m_session.checkInsEnabled();
    inputs.smartFilterVisibility = m_session.smartFilterVisibility();
    inputs.surfaceCounts = m_counts->counts();
    if (m_userId) {
        inputs.groups = m_projects.groups();
        inputs.activeTaskCounts = m_projects.activeTaskCounts();
    }
    inputs.projectOverdueCounts = m_projectOverdueCounts;
    inputs.collapsedSections = m_collapsedSections;
    m_sidebar->setRows(MacSidebarContent::rows(inputs));
}

void MacShellController::updateAccountHeader()
{
    // The profile is read only while signed in. The bell and activity buttons follow the
    // smart-filter visibility, with missing entries shown, and activity is highlighted only when
    // the selection is exactly the activity surface.
    const std::optional<QMap<QString, bool>> visibility = m_session.smartFilterVisibility();
    MacAccountHeader::State state;
    state.isSignedIn = m_userId.has_value();
    if (m_userId)
        state.profile = m_workspace.currentUserProfile();
    state.showsNotificationsBell = isVisible(visibility, QStringLiteral("notifications"));
    state.showsActivity = isVisible(visibility, QStringLiteral("activity"));
    state.isActivityHighlighted = m_selection == MacSurface(MacSurface::Kind::activity);
    m_accountHeader->setState(std::move(state));
}

// remove returns false when the id was absent, so one call flips the state: a collapsed id
// expands, any other collapses. The set is saved before the rebuild.
void MacShellController::toggleSection(const QString &groupId)
{
    if (!m_collapsedSections.remove(groupId))
        m_collapsedSections.insert(groupId);
    saveCollapsedSections();
    rebuildSidebar();
}

// Acts only on a collapsed id, so expanding an open section neither saves nor rebuilds.
void MacShellController::expandSection(const QString &groupId)
{
    if (!m_collapsedSections.remove(groupId))
        return;
    saveCollapsedSections();
    rebuildSidebar();
}

// Nothing is saved while signed out; otherwise the set is stored under the current user.
void MacShellController::saveCollapsedSections()
{
    if (m_userId)
        m_memory.setCollapsedSections(m_collapsedSections, *m_userId);
}

// A linear search over the current groups; no match gives no value.
std::optional<MacSidebarProjects::Group> MacShellController::groupWithId(const QString &groupId) const
{
    for (const MacSidebarProjects::Group &group : m_projects.groups()) {
        if (group.id == groupId)
            return group;
    }
    return std::nullopt;
}

// Accepts only a project surface id whose project m_projects holds; any other id yields no value.
std::optional<Project> MacShellController::projectOfSurfaceId(const QString &projectSurfaceId) const
{
    const std::optional<MacSurface> surface = MacSurface::fromId(projectSurfaceId);
    if (!surface || surface->kind() != MacSurface::Kind::project)
        return std::nullopt;
    return m_projects.projectWithId(surface->projectId());
}

// Both the project and the group must resolve, or the menu is empty; each item is turned into a
// variant for the view.
QVariantList MacShellController::projectMenu(const QString &projectSurfaceId, const QString &groupId) const
{
    const std::optional<Project> project = projectOfSurfaceId(projectSurfaceId);
    const std::optional<MacSidebarProjects::Group> group = groupWithId(groupId);
    QVariantList items;
    if (!project || !group)
        return items;
    for (const MacSidebarMenuItem &item : MacSidebarMenus::projectMenu(*project, *group, m_projects))
        items.append(item.toVariant());
    return items;
}

QVariantList MacShellController::sectionMenu(const QString &groupId) const
{
    const std::optional<MacSidebarProjects::Group> group = groupWithId(groupId);
    QVariantList items;
    if (!group)
        return items;
    for (const MacSidebarMenuItem &item : MacSidebarMenus::sectionMenu(*group, m_projects))
        items.append(item.toVariant());
    return items;
}

// action is read as a MacSidebarMenuItem::Action. An unresolved project or an unlisted action does
// nothing.
void MacShellController::triggerProjectMenuItem(const QString &projectSurfaceId, const QString &groupId, int action,
                                                const QString &argument)
{
    Q_UNUSED(groupId)
    const std::optional<Project> project = projectOfSurfaceId(projectSurfaceId);
    if (!project)
        return;
    using Action = MacSidebarMenuItem::Action;
    switch (static_cast<Action>(action)) {
    case Action::addTask:
        requestMenuQuickAdd(project->id);
        break;
    case Action::renameProject:
        beginRenameProject(*project);
        break;
    case Action::copyLink:
        copyProjectLink(*project);
        break;
    case Action::moveProjectToSection:
        // Moving and archiving write in the background at once, while deletion first asks for
        // confirmation.
        runInBackground(m_projects.moveProject(*project, argument));
        break;
    case Action::archiveProject:
        runInBackground(m_projects.archiveProject(*project));
        break;
    case Action::deleteProject:
        confirmDeleteProject(*project);
        break;
    default:
        break;
    }
}

void MacShellController::triggerSectionMenuItem(const QString &groupId, int action)
{
    const std::optional<MacSidebarProjects::Group> group = groupWithId(groupId);
    if (!group)
        return;
    // Actions other than addSection need an editable section. Without one, newProject opens with
    // no section id and the section actions do nothing.
    const std::optional<SidebarSection> section = m_projects.editableSection(group->id, group->isExternal);
    using Action = MacSidebarMenuItem::Action;
    using Direction = MacSidebarProjects::Direction;
    switch (static_cast<Action>(action)) {
    case Action::newProject:
        requestNewProject(section ? std::optional<QString>(section->id) : std::nullopt);
        break;
    case Action::addSection:
        beginAddSection();
        break;
    case Action::moveSectionUp:
    case Action::moveSectionDown:
        if (section) {
            const Direction direction =
                static_cast<Action>(action) == Action::moveSectionUp ? Direction::up : Direction::down;
            runInBackground(m_projects.moveSection(section->id, direction));
        }
        break;
    case Action::renameSection:
        if (section)
            beginRenameSection(*section);
        break;
    case Action::deleteSection:
        if (section)
            confirmDeleteSection(section->id);
        break;
    default:
        break;
    }
}

// --- Menu actions ---

void MacShellController::requestMenuQuickAdd(const QUuid &projectId)
{
    // Refuses while signed out or while a quick add is already open. Each menu request takes the
    // next lower value of m_menuQuickAddSequence, so every request gets a distinct id.
    if (!m_userId || m_quickAddRequest)
        return;
    --m_menuQuickAddSequence;
    setQuickAddRequest(MacQuickAddRequest{m_menuQuickAddSequence, projectId, std::nullopt, std::nullopt});
}

// Works like requestMenuQuickAdd, but the project id arrives as text and is parsed.
void MacShellController::requestTaskQuickAdd(const QString &projectId)
{
    if (!m_userId || m_quickAddRequest)
        return;
    --m_menuQuickAddSequence;
    setQuickAddRequest(
        MacQuickAddRequest{m_menuQuickAddSequence, UuidText::parse(projectId), std::nullopt, std::nullopt});
}

void MacShellController::requestNewProject(std::optional<QString> sectionId)
{
    // Needs a user, the right to manage local projects and no open new-project dialog; each menu
    // request takes the next lower sequence value.
    if (!m_userId || !m_projects.canManageLocalProjects() || m_newProjectRequest)
        return;
    --m_menuNewProjectSequence;
    m_newProjectRequest = MacNewProjectRequest{m_menuNewProjectSequence, std::move(sectionId)};
    emit dialogsChanged();
    followPresentationState();
}

void MacShellController::beginRenameProject(const Project &project)
{
    // The project is stored as a copy, so the commit renames the project that was shown even if
    // the list changes meanwhile.
    m_projectRenameTarget = project;
    m_projectRenameSheet->present(MacSidebarDialogTexts::projectRenameSheet(), project.name);
    followPresentationState();
}

void MacShellController::copyProjectLink(const Project &project)
{
    // The menu leaves the item out for such a name; a link ending in "/project/" is never copied.
    const std::optional<QString> link = MacProjectLink::link(m_webAppBaseUrl, project.name);
    if (!link)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(*link);
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(u"macOS sidebar copied a project link, %{public}s", {*link});
}

void MacShellController::confirmDeleteProject(const Project &project)
{
    // Stores a copy of the project: projectDeletionTitle reads its name, and
    // confirmProjectDeletion deletes this copy.
    m_pendingProjectDeletion = project;
    emit dialogsChanged();
    followPresentationState();
}

void MacShellController::beginRenameSection(const SidebarSection &section)
{
    // The naming remembers the section to rename; add() carries none, which commitSectionNaming
    // treats as adding.
    m_sectionNaming = MacSectionNaming::rename(section);
    m_sectionSheet->present(MacSidebarDialogTexts::sectionSheet(true), section.label);
    followPresentationState();
}

void MacShellController::beginAddSection()
{
    m_sectionNaming = MacSectionNaming::add();
    m_sectionSheet->present(MacSidebarDialogTexts::sectionSheet(false), QString());
    followPresentationState();
}

void MacShellController::confirmDeleteSection(const QString &sectionId)
{
    // The deletion details are taken from m_projects at request time and shown by
    // sectionDeletionMessage until confirmed or dismissed.
    m_pendingDeletion = m_projects.sectionDeletion(sectionId);
    emit dialogsChanged();
    followPresentationState();
}

// --- Sheets and alerts ---

void MacShellController::commitSectionNaming()
{
    // Does nothing without a pending naming, such as a confirmed signal arriving after a cancel.
    // The naming and the draft are copied before the reset clears the original.
    if (!m_sectionNaming)
        return;
    const MacSectionNaming naming = *m_sectionNaming;
    const QString draft = m_sectionSheet->name();
    // The sheet closes before the write starts, so a slow or failing write never keeps it open.
    m_sectionNaming.reset();
    m_sectionSheet->dismiss();
    followPresentationState();
    // Whether the naming carries a section decides between rename and add; the draft goes in as
    // typed.
    if (naming.section)
        runInBackground(m_projects.renameSection(naming.section->id, draft));
    else
        runInBackground(m_projects.addSection(draft));
}

void MacShellController::commitProjectRename()
{
    // Follows the same order as commitSectionNaming: copy the target and draft, close the sheet,
    // update the gate, then start the background rename.
    if (!m_projectRenameTarget)
        return;
    const Project project = *m_projectRenameTarget;
    const QString draft = m_projectRenameSheet->name();
    m_projectRenameTarget.reset();
    m_projectRenameSheet->dismiss();
    followPresentationState();
    runInBackground(m_projects.renameProject(project, draft));
}

QString MacShellController::sectionDeletionMessage() const
{
    // Empty while no deletion is pending.
    return m_pendingDeletion ? MacSidebarDialogTexts::sectionDeletionMessage(*m_pendingDeletion) : QString();
}

void MacShellController::confirmSectionDeletion()
{
    // The deletion is copied before dismissSectionDeletion resets it, so the alert closes before
    // the background delete starts.
    if (!m_pendingDeletion)
        return;
    const MacSidebarProjects::SectionDeletion deletion = *m_pendingDeletion;
    dismissSectionDeletion();
    runInBackground(deleteSection(deletion));
}

QCoro::Task<> MacShellController::deleteSection(MacSidebarProjects::SectionDeletion deletion)
{
    // The user and the controller are captured before awaiting. Afterwards, nothing more happens
    // if the controller is gone or a different user is signed in.
    const QPointer<MacShellController> self(this);
    const std::optional<QUuid> userId = m_userId;
    co_await m_projects.deleteSection(deletion.sectionId);
    if (!self || !userId || m_userId != userId)
        co_return;
    const QList<SidebarSection> sections = m_projects.sections();
    const bool stillListed = std::any_of(sections.cbegin(), sections.cend(), [&](const SidebarSection &section) {
        return section.id == deletion.sectionId;
    });
    // The remembered collapsed state is dropped only once the section is no longer listed, so a
    // delete that left the section in place keeps it.
    if (stillListed)
        co_return;
    m_collapsedSections.remove(deletion.sectionId);
    saveCollapsedSections();
    rebuildSidebar();
}

void MacShellController::dismissSectionDeletion()
{
    // Also called by confirmSectionDeletion; a second call with nothing pending emits nothing.
    if (!m_pendingDeletion)
        return;
    m_pendingDeletion.reset();
    emit dialogsChanged();
    followPresentationState();
}

QString MacShellController::projectDeletionTitle() const
{
    // Passes the pending project's name, or no value when nothing is pending.
    return MacSidebarDialogTexts::projectDeletionTitle(
        m_pendingProjectDeletion ? std::optional<QString>(m_pendingProjectDeletion->name) : std::nullopt);
}

QString MacShellController::projectDeletionMessage() const
{
    return MacSidebarDialogTexts::projectDeletionMessage();
}

void MacShellController::confirmProjectDeletion()
{
    // Follows the same order as section deletion: copy the project, dismiss the alert, then delete
    // in the background.
    if (!m_pendingProjectDeletion)
        return;
    const Project project = *m_pendingProjectDeletion;
    dismissProjectDeletion();
    runInBackground(m_projects.deleteProject(project));
}

void MacShellController::dismissProjectDeletion()
{
    if (!m_pendingProjectDeletion)
        return;
    m_pendingProjectDeletion.reset();
    emit dialogsChanged();
    followPresentationState();
}

QString MacShellController::sidebarErrorMessage() const
{
    // No error gives an empty string. Clearing happens in m_projects, and the dialogs and gate
    // update through its mutationErrorMessageChanged.
    return m_projects.mutationErrorMessage().value_or(QString());
}

void MacShellController::dismissSidebarError()
{
    m_projects.clearMutationErrorMessage();
}

// --- Quick add and new projects ---

void MacShellController::setQuickAddRequest(std::optional<MacQuickAddRequest> request)
{
    // An equal request is ignored. Any change, opening or closing, emits dialogsChanged and
    // re-checks the service quick-add gate.
    if (request == m_quickAddRequest)
        return;
    m_quickAddRequest = std::move(request);
    emit dialogsChanged();
    followPresentationState();
}

void MacShellController::closeQuickAdd()
{
    setQuickAddRequest(std::nullopt);
}

void MacShellController::closeNewProject()
{
    // Closing when no dialog is open emits nothing.
    if (!m_newProjectRequest)
        return;
    m_newProjectRequest.reset();
    emit dialogsChanged();
    followPresentationState();
}

void MacShellController::projectCreated(const std::optional<QString> &sectionId)
{
    // A project created in a section opens that section, and the expanded state is saved for the
    // user.
    if (sectionId)
        expandSection(*sectionId);
}

void MacShellController::openQuickAddFromCommand()
{
    // The session's token becomes the request id. Without a project from the session, a selected
    // project surface supplies one, and the pipeline lane user also comes from the session.
    if (!m_userId || m_quickAddRequest)
        return;
    std::optional<QUuid> projectId = m_session.quickAddProjectId();
    if (!projectId && m_selection && m_selection->kind() == MacSurface::Kind::project)
        projectId = m_selection->projectId();
    setQuickAddRequest(
        MacQuickAddRequest{m_session.quickAddToken(), projectId, std::nullopt, m_session.quickAddPipelineLaneUserId()});
}

void MacShellController::openNewProjectFromCommand()
{
    if (!m_userId || !m_projects.canManageLocalProjects() || m_newProjectRequest)
        return;
    // A dialog opened by command uses the session's token as its id and carries no section.
    m_newProjectRequest = MacNewProjectRequest{m_session.newProjectToken(), std::nullopt};
    emit dialogsChanged();
    followPresentationState();
}

bool MacShellController::canPresentServiceQuickAdd() const
{
    // True only while signed in with no naming or rename sheet, quick add, new-project dialog,
    // deletion alert, composer or main-window sheet open, and no sidebar error shown.
    return m_userId && !m_sectionNaming && !m_projectRenameTarget && !m_quickAddRequest && !m_newProjectRequest
        && !m_pendingDeletion && !m_pendingProjectDeletion && !m_session.isQuickAddComposerPresented()
        && !m_session.isMainWindowPresentingSheet() && !m_projects.mutationErrorMessage();
}

void MacShellController::presentServiceQuickAdd()
{
    // The presenter works on a copy of the current request together with the sequence; the copy is
    // applied through setQuickAddRequest only when presentNext reports success.
    std::optional<MacQuickAddRequest> request = m_quickAddRequest;
    if (!MacServiceQuickAddPresenter::presentNext(m_userId.has_value(), canPresentServiceQuickAdd(), request,
                                                  m_serviceQuickAddSequence, m_session))
        return;
    setQuickAddRequest(std::move(request));
}

void MacShellController::followPresentationState()
{
    // Acts only on the change from busy to free. While the gate stays open, repeated calls queue
    // nothing; closing the last sheet flips false to true and queues exactly one presentation.
    const bool canPresent = canPresentServiceQuickAdd();
    // Once the shell becomes free, a queued text is presented after the current update ends.
    if (canPresent && !m_couldPresentServiceQuickAdd)
        presentServiceQuickAddLater();
    m_couldPresentServiceQuickAdd = canPresent;
}

void MacShellController::presentServiceQuickAddLater()
{
    // With the controller as context, the queued call is dropped if the controller is destroyed
    // before the event loop runs it.
    QTimer::singleShot(0, this, &MacShellController::presentServiceQuickAdd);
}
