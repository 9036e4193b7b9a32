/*
 * Keeps the team calendar's items, tasks and team projects from the task store's snapshots, and
 * derives the entry list the calendar page lays out. loadIfNeeded and hydrate move the load state
 * from idle through loading to loaded. Each full snapshot reruns rebuildEntries and
 * prefetchProfiles. Writes go through the calendar items repository. On success they update
 * m_itemsById, the optional calendarStore and the entries; on failure they set a user-facing
 * message. Coroutines hold a QPointer across each await and leave members alone once the view
 * model is gone.
 */
#include "viewmodels/calendar/TeamCalendarViewModel.h"

#include "services/domain/UserFacingMessage.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/async/Throttler.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "viewmodels/calendar/CalendarWireDate.h"
#include "viewmodels/calendar/TeamCalendarEntries.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

} // namespace

TeamCalendarViewModel::TeamCalendarViewModel(TeamCalendarServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_calendarItemsRepo(*m_services.client),
      m_displayedMonth(m_services.clock->now())
{
    // The throttler collapses bursts of directory changes into directoryChanged emissions, timed
    // by the services' timers.
    m_directoryThrottle = new zelvor::async::Throttler(directoryThrottle, m_services.timers, this);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, &TeamCalendarViewModel::directoryChanged);
    connect(m_services.directory, &DirectoryStore::changed, m_directoryThrottle, &zelvor::async::Throttler::submit);
}

TeamCalendarViewModel::~TeamCalendarViewModel() = default;

QString TeamCalendarViewModel::loadStateName() const
{
    switch (m_loadState.kind) {
    case LoadState::Kind::idle:
        return QStringLiteral("idle");
    case LoadState::Kind::loading:
        return QStringLiteral("loading");
    case LoadState::Kind::loaded:
        return QStringLiteral("loaded");
    case LoadState::Kind::error:
        return QStringLiteral("error");
    }
    return {};
}

QString TeamCalendarViewModel::focusedItemIdText() const
{
    // Uppercase without braces; empty text when nothing is focused.
    return m_focusedItemId ? m_focusedItemId->toString(QUuid::WithoutBraces).toUpper() : QString();
}

void TeamCalendarViewModel::setLoadState(LoadState state)
{
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void TeamCalendarViewModel::setLastMutationError(std::optional<QString> message)
{
    m_lastMutationError = std::move(message);
    emit lastMutationErrorChanged();
}

void TeamCalendarViewModel::setFocusedItemId(std::optional<QUuid> id)
{
    m_focusedItemId = id;
    emit focusedItemIdChanged();
}

// --- Store ---

void TeamCalendarViewModel::hydrate()
{
    // Without a source there is nothing to read, and the load state stays as it is.
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // Lost access drops all held data and waits in loading for a new workspace.
    if (snapshot.accessRevoked) {
        forgetWorkspace();
        return;
    }
    // A store that is not ready yet leaves all held data unchanged.
    if (!snapshot.isReady)
        return;
    m_projectsById.clear();
    // Only team projects are kept, so in build the tasks of other projects fail the project
    // lookup.
    for (const Project &project : snapshot.projects) {
        if (TeamCalendarEntries::isTeamProject(project))
            m_projectsById.insert(project.id, project);
    }
    m_tasksById.clear();
    for (const TaskItem &task : snapshot.activeTasks)
        m_tasksById.insert(task.id, task);
    // Projects and tasks are refreshed even when the feeds are not ready, but the entries and the
    // load state wait for the calendar items.
    if (!snapshot.feedsReady)
        return;
    m_itemsById.clear();
    for (const CalendarItem &item : snapshot.calendarItems)
        m_itemsById.insert(item.id, item);
    emit itemsChanged();
    rebuildEntries();
    prefetchProfiles();
    setLoadState({LoadState::Kind::loaded, {}});
}

QCoro::Task<> TeamCalendarViewModel::loadIfNeeded()
{
    // When already loading or loaded, a second call does nothing.
    if (m_loadState.kind == LoadState::Kind::loading || m_loadState.kind == LoadState::Kind::loaded)
        co_return;
    // Try the store's present snapshot first; a ready snapshot loads without a refresh.
    hydrate();
    if (m_loadState.kind == LoadState::Kind::loaded || !m_source)
        co_return;
    setLoadState({LoadState::Kind::loading, {}});
    // The await can outlive this object; the QPointer tells whether hydrate may still run.
    QPointer<TeamCalendarViewModel> self(this);
    co_await m_source->refresh(false);
    // If the refreshed snapshot is still not ready, the state stays loading.
    if (self)
        hydrate();
}

void TeamCalendarViewModel::rebuildEntries()
{
    // Built from the held maps and the displayed month, with the calendar read afresh at each
    // call.
    m_entries = TeamCalendarEntries::build(
        m_itemsById, m_tasksById, m_projectsById, m_displayedMonth, m_services.calendar(),
        [this](const CalendarItem &item, const QString &text) { logUnreadable(item, text); });
    emit entriesChanged();
}

void TeamCalendarViewModel::logUnreadable(const CalendarItem &item, const QString &text)
{
    // value() gives an empty string for an unknown id, so contains() is needed to tell a new item
    // from one logged with empty text. An item is logged again only when its text changes.
    if (m_loggedUnreadable.value(item.id) == text && m_loggedUnreadable.contains(item.id))
        return;
    m_loggedUnreadable.insert(item.id, text);
    qCWarning(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Calendar left out event %{public}s: unreadable date %{public}s",
        {item.id.toString(QUuid::WithoutBraces).toUpper(), text});
}

void TeamCalendarViewModel::prefetchProfiles()
{
    QSet<QUuid> ids;
    const auto want = [&](const QUuid &id) {
        // Ids already asked for are skipped, so repeated hydrates do not fetch them again.
        if (!m_prefetchedIdentityIds.contains(id))
            ids.insert(id);
    };
    for (const CalendarItem &item : std::as_const(m_itemsById)) {
        want(item.createdBy);
        for (const QUuid &id : item.assigneeIds)
            want(id);
    }
    for (const Project &project : std::as_const(m_projectsById)) {
        for (const QUuid &id : project.memberIds.value_or(QList<QUuid>{}))
            want(id);
    }
    if (ids.isEmpty())
        return;
    // Ids are marked as prefetched as soon as the fetch starts, whatever its outcome; the fetch
    // runs to its end without this object waiting on it.
    m_prefetchedIdentityIds.unite(ids);
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(m_services.directory->prefetchProfiles(ids)));
}

void TeamCalendarViewModel::forgetWorkspace()
{
    m_entries.clear();
    m_itemsById.clear();
    m_tasksById.clear();
    m_projectsById.clear();
    m_prefetchedIdentityIds.clear();
    emit entriesChanged();
    emit itemsChanged();
    setFocusedItemId(std::nullopt);
    setLastMutationError(std::nullopt);
    // The state goes to loading rather than idle, so loadIfNeeded will not start a load on its
    // own.
    setLoadState({LoadState::Kind::loading, {}});
}

// --- Focus ---

void TeamCalendarViewModel::focusItem(const QUuid &itemId)
{
    setFocusedItemId(itemId);
}

std::optional<CalendarItem> TeamCalendarViewModel::focusedItem() const
{
    if (!m_focusedItemId)
        return std::nullopt;
    const auto item = m_itemsById.constFind(*m_focusedItemId);
    // The id may name an item that is not held, in which case nothing is returned.
    return item == m_itemsById.cend() ? std::nullopt : std::optional(*item);
}

void TeamCalendarViewModel::clearFocus()
{
    setFocusedItemId(std::nullopt);
}

std::optional<Timestamp> TeamCalendarViewModel::revealNotifiedItem(const QUuid &itemId,
                                                                   std::optional<Timestamp> occurrenceStart)
{
    focusItem(itemId);
    const std::optional<CalendarItem> item = focusedItem();
    // An unknown item leaves no focus behind.
    if (!item) {
        clearFocus();
        return std::nullopt;
    }
    // A given occurrence start wins, so a repetition is revealed on its own day rather than at the
    // series start.
    if (occurrenceStart)
        return occurrenceStart;
    return CalendarWireDate::parse(item->startDate, m_services.calendar());
}

// --- Writes ---

QCoro::Task<bool> TeamCalendarViewModel::createItem(QString title, QString start, std::optional<QString> end,
                                                    bool allDay, std::optional<QString> description,
                                                    std::optional<QUuid> projectId, QList<QUuid> assigneeIds)
{
    const std::optional<QUuid> user = m_services.currentUserId();
    // Not being signed in is reported; a blank title below fails without an error.
    if (!user) {
        setLastMutationError(QStringLiteral("Not signed in."));
        co_return false;
    }
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        co_return false;
    std::optional<QString> organization;
    // The organization is filled in only for events without a project.
    if (!projectId) {
        if (const auto &profile = m_services.directory->currentUserProfile())
            organization = profile->organizationName;
    }
    // The previous error is cleared only after the input has passed the checks.
    setLastMutationError(std::nullopt);
    CalendarItemInsertPayload payload;
    payload.title = trimmed;
    payload.startDate = start;
    payload.endDate = end;
    payload.allDay = allDay;
    // An empty description is sent as absent.
    payload.description = description && !description->isEmpty() ? description : std::nullopt;
    payload.projectId = projectId;
    payload.organizationName = organization;
    payload.eventTimezone = QString::fromUtf8(m_services.calendar().timeZone().id());
    payload.assigneeIds = assigneeIds;
    payload.createdBy = *user;

    QPointer<TeamCalendarViewModel> self(this);
    std::optional<CalendarItem> stored;
    // The exception is kept and handled after the await, once the liveness check has run.
    std::exception_ptr failure;
    try {
        stored = co_await m_calendarItemsRepo.insert(payload);
    } catch (...) {
        failure = std::current_exception();
    }
    // If this object was destroyed during the insert, only the outcome is reported and no member
    // is touched.
    if (!self)
        co_return stored.has_value();
    if (!stored) {
        setLastMutationError(userFacingMessage(failure));
        co_return false;
    }
    m_itemsById.insert(stored->id, *stored);
    emit itemsChanged();
    // calendarStore is optional; when it is set, it receives the stored row as well.
    if (calendarStore)
        calendarStore->apply(*stored);
    rebuildEntries();
    co_return true;
}

std::optional<QString> TeamCalendarViewModel::viewerOrganizationName() const
{
    // Without a directory there is no viewer profile to read.
    if (!m_services.directory)
        return std::nullopt;
    const std::optional<Profile> &profile = m_services.directory->currentUserProfile();
    return profile ? profile->organizationName : std::nullopt;
}

QCoro::Task<bool> TeamCalendarViewModel::updateItem(QUuid itemId, CalendarItemPatch patch)
{
    setLastMutationError(std::nullopt);
    QPointer<TeamCalendarViewModel> self(this);
    std::optional<CalendarItem> stored;
    std::exception_ptr failure;
    try {
        stored = co_await m_calendarItemsRepo.update(itemId, patch);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return stored.has_value();
    // A failed update leaves the held item unchanged and reports the message.
    if (!stored) {
        setLastMutationError(userFacingMessage(failure));
        co_return false;
    }
    m_itemsById.insert(stored->id, *stored);
    emit itemsChanged();
    rebuildEntries();
    if (calendarStore)
        calendarStore->apply(*stored);
    co_return true;
}

QCoro::Task<> TeamCalendarViewModel::deleteItem()
{
    // Only the focused event can be deleted; with no focus, nothing is sent.
    if (!m_focusedItemId)
        co_return;
    const QUuid itemId = *m_focusedItemId;
    QPointer<TeamCalendarViewModel> self(this);
    std::exception_ptr failure;
    try {
        // Confirmed: fails unless exactly this event was deleted, so the page keeps it otherwise.
        co_await m_calendarItemsRepo.remove(itemId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A failure goes to the load state as an error, not to lastMutationError, and only when it
    // maps to a user-facing message.
    if (failure) {
        if (const std::optional<QString> message = userFacingMessage(failure))
            setLoadState({LoadState::Kind::error, *message});
        co_return;
    }
    m_itemsById.remove(itemId);
    emit itemsChanged();
    if (calendarStore)
        calendarStore->remove(itemId);
    setFocusedItemId(std::nullopt);
    // Copies of a repeating event keep its id, so this removes every repetition without rebuilding
    // the entries.
    m_entries.removeIf([&](const CalendarEntry &entry) { return entry.isItem() && entry.item().id == itemId; });
    emit entriesChanged();
}

QList<Profile> TeamCalendarViewModel::assignableProfiles(const std::optional<QUuid> &projectId,
                                                         const std::optional<QString> &organizationName) const
{
    // With a project, only that project's members can be assigned; a project not held as a team
    // project allows no one.
    if (projectId) {
        const auto project = m_projectsById.constFind(*projectId);
        return project == m_projectsById.cend() ? QList<Profile>{} : m_services.directory->projectMembers(*project);
    }
    if (!organizationName)
        return {};
    QList<Profile> people;
    // Without a project, active members of the same organization qualify.
    for (const Profile &member : m_services.directory->orgMembers()) {
        if (member.status == Profile::Status::active && member.organizationName == organizationName)
            people.append(member);
    }
    return people;
}

QList<QUuid> TeamCalendarViewModel::incompatibleAssigneeIds(const QList<QUuid> &assigneeIds,
                                                            const std::optional<QUuid> &projectId,
                                                            const std::optional<QString> &organizationName) const
{
    QSet<QUuid> allowed;
    for (const Profile &profile : assignableProfiles(projectId, organizationName))
        allowed.insert(profile.id);
    QList<QUuid> incompatible;
    // Input order is kept and duplicates repeat, so the caller sees each offending id as it was
    // given.
    for (const QUuid &id : assigneeIds) {
        if (!allowed.contains(id))
            incompatible.append(id);
    }
    return incompatible;
}

#include "moc_TeamCalendarViewModel.cpp"
