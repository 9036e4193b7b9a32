/*
 * Each directory read here is one awaited call on the profile source, the status-update repository
 * or the external-members service. Most reads catch any failure, log it under the directory
 * category with a fixed message pattern, and return an empty optional. The profiles read lets the
 * failure reach its caller instead. updateTimezone returns nothing on failure without logging. Set
 * arguments are turned into sorted lists before the request, so equal sets always produce the same
 * request.
 */
#include "services/directory/DirectoryLoader.h"

#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/FailureLog.h"

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

// Turns the caught exception into text with FailureLog::describe and puts it into the pattern's
// single %{public}s slot.
void logDirectoryReadFailure(QStringView pattern, const std::exception_ptr &failure)
{
    FailureLog::error(AppLog::directory(), pattern, {FailureLog::describe(failure)});
}

} // namespace

// The profile source is moved in and owned here. The repository and the external service are built
// over the same client reference.
DirectoryLoader::DirectoryLoader(zelvor::backend::BackendClient &client,
                                 std::unique_ptr<DirectoryProfileSource> profiles)
    : m_profiles(std::move(profiles)), m_updates(client), m_external(client)
{
}

QCoro::Task<std::optional<Profile>> DirectoryLoader::currentUser(QUuid userId)
{
    try {
        // The co_return sits inside the try, so a throwing fetch lands in the catch, which falls
        // through to the nullopt below.
        co_return co_await m_profiles->fetchProfile(userId);
    } catch (...) {
        logDirectoryReadFailure(u"current user fetch failed: %{public}s", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Profile>> DirectoryLoader::updateTimezone(QUuid userId, QString timezone)
{
    try {
        co_return co_await m_profiles->updateTimezone(userId, timezone);
    } catch (...) {
        // The zone is written again at the next load; the profile as read is still right.
    }
    co_return std::nullopt;
}

QCoro::Task<QList<Profile>> DirectoryLoader::profiles(QList<QUuid> ids)
{
    // There is no try block here, so the source's exception propagates to the awaiting caller;
    // loadMissingProfiles in DirectoryStore relies on this to report failures.
    co_return co_await m_profiles->fetchProfiles(ids);
}

QCoro::Task<std::optional<QList<Profile>>> DirectoryLoader::prefetchProfiles(QList<QUuid> ids)
{
    try {
        co_return co_await m_profiles->fetchProfiles(ids);
    } catch (...) {
        logDirectoryReadFailure(u"profile prefetch failed: %{public}s", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QHash<QUuid, int>>> DirectoryLoader::statusUpdateCounts(QList<QUuid> taskIds)
{
    try {
        co_return co_await m_updates.fetchUpdateCounts(taskIds);
    } catch (...) {
        logDirectoryReadFailure(u"update counts fetch failed: %{public}s", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<Profile>>> DirectoryLoader::organizationMembers(QString organizationName)
{
    try {
        co_return co_await m_profiles->fetchOrganizationMembers(organizationName);
    } catch (...) {
        logDirectoryReadFailure(u"org members fetch failed: %{public}s", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<Profile>>> DirectoryLoader::externalMembers()
{
    try {
        co_return co_await m_external.fetchExternalProfiles();
    } catch (...) {
        logDirectoryReadFailure(u"external members fetch failed: %{public}s", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<Profile>>> DirectoryLoader::projectManagers(QSet<QString> organizations)
{
    // QSet iteration order is unspecified, and sorting removes that. For example, {"Beta", "Acme"}
    // is always sent as ["Acme", "Beta"].
    QList<QString> names(organizations.begin(), organizations.end());
    std::sort(names.begin(), names.end());
    try {
        co_return co_await m_profiles->fetchProjectManagers(names);
    } catch (...) {
        logDirectoryReadFailure(u"project manager profiles fetch failed: %{public}s", std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<Profile>>> DirectoryLoader::formerManagers(QSet<QUuid> ids)
{
    QList<QUuid> sorted(ids.begin(), ids.end());
    // Ordered with UuidText::compare so that the id list sent for a given set does not depend on
    // the set's iteration order.
    std::sort(sorted.begin(), sorted.end(), [](const QUuid &a, const QUuid &b) { return UuidText::compare(a, b) < 0; });
    try {
        co_return co_await m_profiles->fetchProfiles(sorted);
    } catch (...) {
        logDirectoryReadFailure(u"former project manager refresh failed: %{public}s", std::current_exception());
    }
    co_return std::nullopt;
}
