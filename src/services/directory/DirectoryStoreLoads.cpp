// DirectoryStore: binding to the signed-in user, the profile, count and completer loads, and
// the two resets.
#include "services/directory/DirectoryStore.h"

#include "platform/async/CancelledError.h"
#include "platform/logging/AppLog.h"
#include "services/directory/AvatarImageCache.h"
#include "services/directory/FailureLog.h"
#include "services/domain/TextTrimming.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>

using zelvor::logging::AppLog;

namespace {

void logLoadFailure(QStringView pattern, const std::exception_ptr &failure)
{
    FailureLog::error(AppLog::directory(), pattern, {FailureLog::describe(failure)});
}

// Returns nullopt both when there is no profile and when the profile has no organisation.
std::optional<QString> organizationOf(const std::optional<Profile> &profile)
{
    return profile ? profile->organizationName : std::nullopt;
}

} // namespace

// When setOwner reports true, the generation is bumped so loads still in flight discard their
// results. The published completers are also emptied.
void DirectoryStore::bindCompletionActorCache(const QUuid &userId)
{
    if (m_completionActorCache.setOwner(userId)) {
        ++m_authorizationGeneration;
        setCompletionActorsById({});
    }
}

// Binds the cache to the new user and records the previous organisation before
// reconcileCurrentUser replaces the current profile. It then clears the invalidated flag so merges
// are accepted again, authorizes, and reconciles.
QCoro::Task<> DirectoryStore::activate(Profile profile)
{
    QPointer<DirectoryStore> self(this);
    bindCompletionActorCache(profile.id);
    const std::optional<QString> previousOrganization = organizationOf(m_currentUserProfile);
    m_authorizationInvalidated = false;
    co_await authorizeCompletionActors(profile.id);
    if (!self)
        co_return;
    co_await reconcileCurrentUser(std::move(profile), previousOrganization);
}

QCoro::Task<> DirectoryStore::authorizeCompletionActors(QUuid userId)
{
    bindCompletionActorCache(userId);
    m_completionActorCache.isAuthorized = true;
    setCompletionActorsById(m_completionActorCache.actorsById);
    // Completers asked for while the cache was not yet allowed to look them up.
    co_await prefetchCompletionActors({});
}

// If no previous organisation is passed, the current profile's organisation is used. A change of
// organisation, including to or from none, clears the organisation lists.
QCoro::Task<> DirectoryStore::reconcileCurrentUser(Profile profile, std::optional<QString> previousOrganizationName)
{
    const std::optional<QString> previous =
        previousOrganizationName ? previousOrganizationName : organizationOf(m_currentUserProfile);
    setCurrentUserProfile(profile);
    storeProfile(profile);
    if (previous != profile.organizationName)
        clearOrganizationLists();
    co_await loadCurrentUserAvatar(profile.avatar);
}

QCoro::Task<> DirectoryStore::loadCurrentUser(QUuid userId)
{
    QPointer<DirectoryStore> self(this);
    bindCompletionActorCache(userId);
    // The generation is read after binding, so the bump from binding itself does not make this
    // load stale.
    const quint64 generation = m_authorizationGeneration;
    Profile profile;
    try {
        profile = co_await m_profilesRepo->fetchProfile(userId);
    } catch (...) {
        logLoadFailure(u"current user fetch failed: %{public}s", std::current_exception());
        co_return;
    }
    if (!self)
        co_return;
    const QString deviceZone = m_deviceTimeZoneId();
    // When the stored zone differs from the device zone, the device zone is written. The profile
    // returned by that write replaces the one just read.
    if (profile.timezone != deviceZone) {
        try {
            profile = co_await m_profilesRepo->updateTimezone(userId, deviceZone);
        } catch (...) {
            // The zone is written again at the next load; the profile as read is still right.
        }
        if (!self)
            co_return;
    }
    // Only the generation is checked here. A reset or invalidation during either await abandons
    // the load before any authorization.
    if (generation != m_authorizationGeneration)
        co_return;
    m_authorizationInvalidated = false;
    co_await authorizeCompletionActors(userId);
    if (!self)
        co_return;
    setCurrentUserProfile(profile);
    storeProfile(profile);
    co_await loadCurrentUserAvatar(profile.avatar);
}

// Keeps the avatar in step with the current address. A blank address clears the avatar, an
// unchanged address with an image loaded does nothing, and otherwise the image is fetched.
QCoro::Task<> DirectoryStore::loadCurrentUserAvatar(std::optional<QString> address)
{
    QPointer<DirectoryStore> self(this);
    const QString trimmed = address ? fullyTrimmed(*address) : QString();
    if (trimmed.isEmpty()) {
        if (m_loadedAvatarURLString) {
            m_loadedAvatarURLString.reset();
            setCurrentUserAvatar(std::nullopt);
        }
        co_return;
    }
    if (m_loadedAvatarURLString == trimmed && m_currentUserAvatar)
        co_return;
    // The address is recorded before any await, so a later call with another address can take over
    // the avatar.
    m_loadedAvatarURLString = trimmed;
    const QUrl url(trimmed, QUrl::StrictMode);
    // Invalid or relative addresses clear the avatar but stay recorded. Because no image is set,
    // the same address is parsed again on the next call.
    if (!url.isValid() || url.isRelative()) {
        setCurrentUserAvatar(std::nullopt);
        co_return;
    }
    std::optional<QImage> image;
    // With no image cache, the image stays empty and the avatar is cleared below.
    if (m_avatars)
        image = co_await m_avatars->image(url);
    // A later call for another address owns the avatar now.
    if (!self || m_loadedAvatarURLString != trimmed)
        co_return;
    setCurrentUserAvatar(std::move(image));
}

// Fetches only ids that are neither known nor already being fetched, so overlapping calls do not
// request the same person twice. The ids are marked in flight before the await and unmarked
// afterwards, even when the fetch fails or the result is stale.
QCoro::Task<> DirectoryStore::prefetchProfiles(QSet<QUuid> ids)
{
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    QList<QUuid> wanted;
    for (const QUuid &id : ids) {
        if (!m_profilesById.contains(id) && !m_inflightProfileIds.contains(id))
            wanted.append(id);
    }
    if (wanted.isEmpty())
        co_return;
    for (const QUuid &id : wanted)
        m_inflightProfileIds.insert(id);
    try {
        const QList<Profile> rows = co_await m_profilesRepo->fetchProfiles(wanted);
        if (self && isCurrent(generation)) {
            for (const Profile &row : rows)
                storeProfile(row);
        }
    } catch (...) {
        logLoadFailure(u"profile prefetch failed: %{public}s", std::current_exception());
    }
    if (!self)
        co_return;
    for (const QUuid &id : wanted)
        m_inflightProfileIds.remove(id);
}

// Unlike prefetchProfiles, a fetch failure reaches the caller, and a stale generation or a
// destroyed store raises CancelledError. The result holds only ids found in the map, in the set's
// iteration order.
QCoro::Task<QList<Profile>> DirectoryStore::loadMissingProfiles(QSet<QUuid> ids)
{
    if (ids.isEmpty())
        co_return QList<Profile>{};
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    QList<QUuid> missing;
    for (const QUuid &id : ids) {
        if (!m_profilesById.contains(id))
            missing.append(id);
    }
    if (!missing.isEmpty()) {
        const QList<Profile> rows = co_await m_profilesRepo->fetchProfiles(missing);
        if (!self || !isCurrent(generation))
            throw zelvor::async::CancelledError();
        mergeProfiles(rows);
    }
    if (!isCurrent(generation))
        throw zelvor::async::CancelledError();
    QList<Profile> found;
    for (const QUuid &id : ids) {
        if (const auto profile = m_profilesById.constFind(id); profile != m_profilesById.cend())
            found.append(*profile);
    }
    co_return found;
}

// While authorization is invalidated, fetched profiles are dropped. activate and loadCurrentUser
// clear the flag, and so does reset.
void DirectoryStore::mergeProfiles(const QList<Profile> &profiles)
{
    if (m_authorizationInvalidated)
        return;
    for (const Profile &profile : profiles)
        storeProfile(profile);
}

QCoro::Task<> DirectoryStore::refreshStatusUpdateCounts(QList<QUuid> taskIds)
{
    if (taskIds.isEmpty())
        co_return;
    QPointer<DirectoryStore> self(this);
    const quint64 generation = m_authorizationGeneration;
    try {
        const QHash<QUuid, int> counts = co_await m_updatesRepo.fetchUpdateCounts(taskIds);
        if (!self || !isCurrent(generation))
            co_return;
        // Tasks missing from the answer keep their earlier count.
        QHash<QUuid, int> merged = m_statusUpdateCounts;
        // insert overwrites only the tasks in the answer. For example, {A:2,B:5} merged with {B:6}
        // gives {A:2,B:6}.
        merged.insert(counts);
        publish(m_statusUpdateCounts, std::move(merged), &DirectoryStore::statusUpdateCountsChanged);
    } catch (...) {
        logLoadFailure(u"update counts fetch failed: %{public}s", std::current_exception());
    }
}

QCoro::Task<> DirectoryStore::prefetchCompletionActors(QList<TaskItem> tasks)
{
    QPointer<DirectoryStore> self(this);
    try {
        // The store's generation is not checked here. The cache reports whether anything changed,
        // and only then is its map published.
        const bool changed = co_await m_completionActorCache.prefetch(std::move(tasks));
        if (self && changed)
            setCompletionActorsById(m_completionActorCache.actorsById);
    } catch (...) {
        logLoadFailure(u"completion actor prefetch failed: %{public}s", std::current_exception());
    }
}

// Signs out fully. The cache loses its owner and the invalidated flag is cleared. The profile map,
// update counts and in-flight ids are left as they are.
void DirectoryStore::reset()
{
    ++m_authorizationGeneration;
    m_authorizationInvalidated = false;
    ++m_completionActorCache.generation;
    m_completionActorCache.isAuthorized = false;
    m_completionActorCache.reset(std::nullopt, false);
    setCompletionActorsById({});
    setCurrentUserProfile(std::nullopt);
    setCurrentUserAvatar(std::nullopt);
    m_loadedAvatarURLString.reset();
    clearOrganizationLists();
}

// Keeps the cache owner but withdraws its authorization. It also empties the profile map, the
// counts and the in-flight ids, and sets the flag that makes mergeProfiles drop results until the
// user is loaded or activated again.
void DirectoryStore::invalidateAuthorization()
{
    ++m_authorizationGeneration;
    m_authorizationInvalidated = true;
    ++m_completionActorCache.generation;
    m_completionActorCache.isAuthorized = false;
    m_completionActorCache.reset(m_completionActorCache.ownerId, false);
    setCompletionActorsById({});
    setCurrentUserProfile(std::nullopt);
    setCurrentUserAvatar(std::nullopt);
    m_loadedAvatarURLString.reset();
    setProfilesById({});
    publish(m_statusUpdateCounts, QHash<QUuid, int>{}, &DirectoryStore::statusUpdateCountsChanged);
    clearOrganizationLists();
    m_inflightProfileIds.clear();
}
