/*
 * Holds the Check-ins page's state for one user: the viewed day, its entries, the load state, the
 * page note, the error and the submitting flag. Today's entries come from the shared store source
 * through `syncFromStore`. Past days are fetched by `loadPastDay` and cached in `m_archive` under
 * their day key, and `selectDay` switches between the two sources. Posts and deletes update the
 * shown entries, the archive and `checkInStore` together; a delete is applied before the backend
 * answers and undone if it fails. A day roll moves the page only while it follows today.
 */
#include "viewmodels/checkins/MacCheckInsModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/Throttler.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/UserFacingMessage.h"
#include "store/MacDayClock.h"
#include "viewmodels/checkins/CheckInOrdering.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

QString checkInsLogFlag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

MacCheckInsModel::MacCheckInsModel(const QUuid &userId, MacCheckInsServices services, QObject *parent)
    : QObject(parent), m_userId(userId), m_services(std::move(services)), m_repo(*m_services.client),
      m_viewedDay(m_services.clock->startOfToday())
{
    // The throttler runs on the injected timers when there are any, else on its own. Either way it
    // is parented to the model.
    m_directoryThrottle = m_services.timers ? new zelvor::async::Throttler(directoryThrottle, m_services.timers, this)
                                            : new zelvor::async::Throttler(directoryThrottle, this);
    connect(m_directoryThrottle, &zelvor::async::Throttler::fired, this, &MacCheckInsModel::changed);
    if (m_services.directory)
        connect(m_services.directory, &DirectoryStore::changed, m_directoryThrottle, &zelvor::async::Throttler::submit);
    connect(m_services.clock, &MacDayClock::startOfTodayChanged, this,
            [this] { dayDidRoll(m_services.clock->startOfToday()); });
}

MacCheckInsModel::~MacCheckInsModel() = default;

std::optional<QList<CheckIn>> MacCheckInsModel::archivedDay(const QString &dayKey) const
{
    const auto found = m_archive.constFind(dayKey);
    return found == m_archive.constEnd() ? std::nullopt : std::optional<QList<CheckIn>>(*found);
}

Timestamp MacCheckInsModel::startOfToday() const
{
    return m_services.clock->startOfToday();
}

QString MacCheckInsModel::dayKey(Timestamp time) const
{
    // Day keys are local calendar dates in the clock's time zone. The archive, posts and deletes
    // all match days by these strings.
    return CheckInRepository::localCalendarDate(time, m_services.clock->calendar().timeZone());
}

// --- Loading and days ---

QCoro::Task<> MacCheckInsModel::loadCheckIns()
{
    // Once the state is loaded, further calls do nothing. The first sync may already find the
    // store ready or check-ins disabled, and either case ends the call without a refresh.
    if (m_loadState.is(LoadState::Kind::loaded))
        co_return;
    syncFromStore();
    if (m_loadState.is(LoadState::Kind::loaded) || m_loadState.is(LoadState::Kind::disabled))
        co_return;
    setLoadState({LoadState::Kind::loading, {}});
    if (!m_source)
        co_return;
    QPointer<MacCheckInsModel> self(this);
    // The model may be gone after the await, so the guarded pointer is checked before syncing.
    co_await m_source->refresh(false);
    if (self)
        syncFromStore();
}

QCoro::Task<> MacCheckInsModel::refreshCheckIns()
{
    setErrorMessage(std::nullopt);
    // Today is refreshed through the store; a past day is fetched again.
    if (isViewingToday()) {
        if (!m_source)
            co_return;
        QPointer<MacCheckInsModel> self(this);
        co_await m_source->refresh(true);
        if (self)
            syncFromStore();
        co_return;
    }
    // The cached day is dropped first, so a failed fetch leaves no old copy behind and the next
    // visit fetches again.
    m_archive.remove(dayKey(m_viewedDay));
    // Not tied to the day selection: moving to another day lets it finish into the archive.
    co_await loadPastDay(m_viewedDay, {});
}

void MacCheckInsModel::syncFromStore()
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    if (!snapshot.isReady) {
        // A store that failed (a failed first load, withdrawn access) has no today to give: the
        // page says so and offers a retry instead of waiting for a load that is over.
        if (snapshot.failure && isViewingToday()) {
            setEntries({});
            setLoadState({LoadState::Kind::error, *snapshot.failure});
        }
        return;
    }
    // The organisation name, the enabled flag and the page note are taken from every ready
    // snapshot, whatever day is on screen, because posts and past-day fetches read them.
    m_orgName = snapshot.orgName;
    m_checkInsEnabled = snapshot.checkInsEnabled;
    setPageNote(snapshot.checkInsPageNote);
    // `m_checkInsEnabled` is optional, and only an explicit false disables the page. An unknown
    // value falls through, and the check at the end then leaves the load state as it was.
    if (m_checkInsEnabled == false) {
        setEntries({});
        setLoadState({LoadState::Kind::disabled, {}});
        return;
    }
    // A past day is not fed from the snapshot; its entries come from the archive or from a fetch.
    if (!isViewingToday())
        return;
    m_feedsReady = snapshot.feedsReady;
    if (!m_feedsReady)
        return;
    setEntries(check_in_ordering::dayEntries(dayKey(m_viewedDay), snapshot.checkIns));
    if (m_checkInsEnabled == true)
        setLoadState({LoadState::Kind::loaded, {}});
}

void MacCheckInsModel::selectDay(Timestamp date)
{
    const CalendarContext &calendar = m_services.clock->calendar();
    // Normalises the date to the start of its day and clamps it to today. Example: tomorrow at
    // noon becomes the start of tomorrow, the min with today gives today, and the page follows
    // today again.
    const Timestamp start = calendar.startOfDay(calendar.day(date));
    const Timestamp today = startOfToday();
    const Timestamp target = std::min(start, today);
    // This is set even when the day does not change, so choosing today again resumes following the
    // day roll.
    m_isFollowingToday = target == today;
    if (target == m_viewedDay)
        return;
    setViewedDay(target);
    setErrorMessage(std::nullopt);
    // Only the newest past-day fetch may publish, so an unfinished one is cancelled and dropped
    // before anything new loads.
    if (m_archiveFetch) {
        m_archiveFetch->cancel();
        m_archiveFetch.reset();
    }
    if (target == today) {
        syncFromStore();
        return;
    }
    if (const std::optional<QList<CheckIn>> archived = archivedDay(dayKey(target))) {
        setEntries(*archived);
        setLoadState({LoadState::Kind::loaded, {}});
        return;
    }
    setEntries({});
    setLoadState({LoadState::Kind::loading, {}});
    m_archiveFetch.emplace();
    // Runs on after the call returns; a later day selection cancels it through its token.
    zelvor::async::runInBackground(loadPastDay(target, m_archiveFetch->token()));
}

void MacCheckInsModel::showPreviousDay()
{
    if (const std::optional<Timestamp> day = m_services.clock->calendar().addDays(m_viewedDay, -1))
        selectDay(*day);
}

void MacCheckInsModel::showNextDay()
{
    const Timestamp today = startOfToday();
    // At today there is no next day; otherwise the step is clamped so it lands on today at most.
    if (!(m_viewedDay < today))
        return;
    if (const std::optional<Timestamp> day = m_services.clock->calendar().addDays(m_viewedDay, 1))
        selectDay(std::min(*day, today));
}

std::optional<CheckIn> MacCheckInsModel::myCheckIn() const
{
    // Returns the first matching entry in list order. `postCheckIn` uses the answer to choose
    // between a new check-in and a follow-up.
    for (const CheckIn &checkIn : m_entries) {
        if (checkIn.userId == m_userId)
            return checkIn;
    }
    return std::nullopt;
}

QCoro::Task<> MacCheckInsModel::loadPastDay(Timestamp day, zelvor::async::CancellationToken cancellation)
{
    if (!m_orgName || m_orgName->isEmpty()) {
        setLoadState({LoadState::Kind::error, noOrganizationMessage});
        co_return;
    }
    const QString key = dayKey(day);
    setLoadState({LoadState::Kind::loading, {}});
    QPointer<MacCheckInsModel> self(this);
    std::optional<QList<CheckIn>> rows;
    std::exception_ptr failure;
    try {
        // The exception is caught and kept, not rethrown. This coroutine runs in the background,
        // and its message is shown only if the day is still on screen.
        rows = co_await m_repo.fetchForDay(*m_orgName, key);
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancelled fetch publishes nothing, not even to the archive.
    if (!self || cancellation.isCancelled())
        co_return;
    // Missing rows mean the fetch failed. The failure shows only while its day is on screen, and
    // only if `userFacingMessage` yields text for it; otherwise the state stays loading.
    if (!rows) {
        if (dayKey(m_viewedDay) != key)
            co_return;
        if (const std::optional<QString> message = userFacingMessage(failure))
            setLoadState({LoadState::Kind::error, *message});
        co_return;
    }
    // The rows are cached even when the user has moved to another day, so returning to this day
    // needs no new request.
    m_archive.insert(key, *rows);
    if (dayKey(m_viewedDay) != key)
        co_return;
    setEntries(*rows);
    setLoadState({LoadState::Kind::loaded, {}});
    logDebug(u"macOS Check-ins loaded %{public}ld row(s) for %{public}s", {QString::number(rows->size()), key});
    if (!m_services.directory)
        co_return;
    QSet<QUuid> authors;
    for (const CheckIn &checkIn : *rows)
        authors.insert(checkIn.userId);
    co_await m_services.directory->prefetchProfiles(authors);
}

void MacCheckInsModel::dayDidRoll(Timestamp startOfToday)
{
    logDebug(u"macOS Check-ins saw the day roll to %{public}s, viewing %{public}s, following %{bool,public}d",
             {dayKey(startOfToday), dayKey(m_viewedDay), checkInsLogFlag(m_isFollowingToday)});
    // A page viewing a past day stays on that day and only emits `changed`.
    if (!m_isFollowingToday) {
        emit changed();
        return;
    }
    setViewedDay(startOfToday);
    // Clears the old day's entries and shows loading before the sync, so yesterday's rows never
    // appear under the new date; the sync fills them in once the store's feeds are ready.
    setEntries({});
    setLoadState({LoadState::Kind::loading, {}});
    syncFromStore();
}

// --- Writes ---

QCoro::Task<> MacCheckInsModel::postCheckIn(QString text)
{
    const QString message = text.trimmed();
    // Whitespace-only text is ignored, and so is a post made while another is still in flight.
    if (message.isEmpty() || m_isSubmitting)
        co_return;
    if (!m_orgName || m_orgName->isEmpty()) {
        setErrorMessage(noOrganizationMessage);
        co_return;
    }
    // Posting needs check-ins known to be enabled; an unknown flag counts as not enabled.
    if (m_checkInsEnabled != true) {
        setErrorMessage(disabledMessage);
        co_return;
    }
    setIsSubmitting(true);
    setErrorMessage(std::nullopt);
    // The post belongs to the day on screen now, also when the user moves on before it ends.
    const QString key = dayKey(m_viewedDay);
    // If the user has no check-in on the viewed day, the text becomes a new check-in; otherwise it
    // becomes a follow-up to the existing one.
    const std::optional<CheckIn> mine = myCheckIn();
    QPointer<MacCheckInsModel> self(this);
    std::exception_ptr failure;
    try {
        if (!mine) {
            const CheckIn stored = co_await m_repo.insert(m_userId, *m_orgName, message, key);
            if (!self)
                co_return;
            // Filed under the day it was posted for, which may no longer be the day on screen.
            upsertEntry(stored, key);
            QSet<QUuid> author;
            author.insert(m_userId);
            if (m_services.directory)
                co_await m_services.directory->prefetchProfiles(author);
        } else {
            const CheckInUpdate update = co_await m_repo.insertUpdate(mine->id, m_userId, message);
            if (!self)
                co_return;
            // Follow-ups that landed meanwhile are in the current copy, not in the one taken above.
            CheckIn copy = currentCopy(mine->id, key).value_or(*mine);
            QList<CheckInUpdate> updates = copy.updates.value_or(QList<CheckInUpdate>{});
            // Matched by id, so an update that is already in the copy is not added a second time.
            const bool known = std::any_of(updates.cbegin(), updates.cend(),
                                           [&](const CheckInUpdate &other) { return other.id == update.id; });
            if (!known)
                updates.append(update);
            copy.updates = check_in_ordering::sortedUpdates(updates);
            upsertEntry(copy, key);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A failure from either branch arrives here. The submitting flag is reset in both cases unless
    // the model is gone.
    if (failure)
        setErrorMessage(userFacingMessage(failure));
    setIsSubmitting(false);
}

QCoro::Task<> MacCheckInsModel::deleteCheckIn(CheckIn checkIn)
{
    // The day shown when the delete starts; both the removal and any restore go to this day.
    const QString key = dayKey(m_viewedDay);
    const auto without = [&](QList<CheckIn> list) {
        list.removeIf([&](const CheckIn &other) { return other.id == checkIn.id; });
        return list;
    };
    // Removed from the view, the archive and the shared store before the request is sent, so the
    // row disappears at once.
    setEntries(without(m_entries));
    if (m_archive.contains(key))
        m_archive.insert(key, without(m_archive.value(key)));
    if (checkInStore)
        checkInStore->remove(checkIn.id);

    QPointer<MacCheckInsModel> self(this);
    std::exception_ptr failure;
    try {
        // Fails unless exactly this check-in went, so a refused delete comes back below.
        co_await m_repo.remove(checkIn.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        logDebug(u"macOS Check-ins deleted %{public}s on %{public}s", {UuidText::lower(checkIn.id), key});
        co_return;
    }
    // Only this check-in comes back, into its own day: posts and other deletions that ended
    // meanwhile stay as they are.
    if (dayKey(m_viewedDay) == key)
        setEntries(check_in_ordering::merged(m_entries, checkIn));
    if (m_archive.contains(key))
        m_archive.insert(key, check_in_ordering::merged(m_archive.value(key), checkIn));
    if (checkInStore)
        checkInStore->apply(checkIn);
    setErrorMessage(userFacingMessage(failure));
}

void MacCheckInsModel::upsertEntry(const CheckIn &checkIn, const QString &dayKey)
{
    const bool shown = this->dayKey(m_viewedDay) == dayKey;
    if (shown)
        setEntries(check_in_ordering::merged(m_entries, checkIn));
    if (m_archive.contains(dayKey))
        m_archive.insert(dayKey, check_in_ordering::merged(m_archive.value(dayKey), checkIn));
    if (checkInStore)
        checkInStore->apply(checkIn);
    // The shown day counts as loaded once an entry lands in it, whatever its state was before.
    if (shown)
        setLoadState({LoadState::Kind::loaded, {}});
}

std::optional<CheckIn> MacCheckInsModel::currentCopy(const QUuid &checkInId, const QString &dayKey) const
{
    // Reads the shown list when the day is on screen, otherwise the archive, which yields an empty
    // list for a day that is not cached.
    const QList<CheckIn> &list = this->dayKey(m_viewedDay) == dayKey ? m_entries : m_archive[dayKey];
    for (const CheckIn &checkIn : list) {
        if (checkIn.id == checkInId)
            return checkIn;
    }
    return std::nullopt;
}

// --- Derived ---

QList<MacCheckInGroup> MacCheckInsModel::groups() const
{
    return check_in_ordering::groups(m_entries);
}

QList<Profile> MacCheckInsModel::checkedInProfiles() const
{
    if (!m_services.directory)
        return {};
    return check_in_ordering::checkedInProfiles(m_entries, m_services.directory->orgMembers());
}

QList<Profile> MacCheckInsModel::notCheckedInProfiles() const
{
    if (!m_services.directory)
        return {};
    // The system locale is read again on each call; the collation drops its cached keys only if
    // the locale changed, and otherwise reuses them.
    m_collation.setLocale(QLocale());
    return check_in_ordering::notCheckedInProfiles(m_entries, m_services.directory->orgMembers(), m_userId,
                                                   m_collation);
}

std::optional<Timestamp> MacCheckInsModel::firstCheckInTime(const QUuid &userId) const
{
    return check_in_ordering::firstCheckInTime(m_entries, userId);
}

bool MacCheckInsModel::canDelete(const CheckIn &checkIn) const
{
    // With no directory there is no current profile, so only the author may delete.
    return check_in_ordering::canDelete(
        checkIn, m_userId, m_services.directory ? m_services.directory->currentUserProfile() : std::nullopt);
}

QList<CheckIn> MacCheckInsModel::dayEntries(const QString &dayKey, const QList<CheckIn> &checkIns)
{
    return check_in_ordering::dayEntries(dayKey, checkIns);
}

// --- Published state ---

void MacCheckInsModel::setLoadState(LoadState state)
{
    // Each setter compares first and emits only on a real change, so repeated syncs of the same
    // snapshot emit no signals.
    if (state == m_loadState)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void MacCheckInsModel::setEntries(QList<CheckIn> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    emit entriesChanged();
}

void MacCheckInsModel::setViewedDay(Timestamp day)
{
    if (day == m_viewedDay)
        return;
    m_viewedDay = day;
    emit viewedDayChanged();
}

void MacCheckInsModel::setPageNote(std::optional<QString> note)
{
    if (note == m_pageNote)
        return;
    m_pageNote = std::move(note);
    emit pageNoteChanged();
}

void MacCheckInsModel::setIsSubmitting(bool submitting)
{
    if (submitting == m_isSubmitting)
        return;
    m_isSubmitting = submitting;
    emit isSubmittingChanged();
}

void MacCheckInsModel::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void MacCheckInsModel::logDebug(const char16_t *format, const QStringList &arguments) const
{
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(format, arguments);
}

#include "moc_MacCheckInsModel.cpp"
