/*
 * Creates a personal project for the member the user-id callback names, through a repository over
 * the backend client, and applies the result to the data store for that member. A flag refuses a
 * second creation while one is awaiting the backend. The user id is read again after the await, so
 * a result for a member who is no longer signed in is never stored.
 */
#include "app/MacPersonalProjectsBridge.h"

#include "services/workspace/ProjectRepository.h"
#include "store/MacDataStore.h"

#include <QtCore/QPointer>

#include <stdexcept>

namespace {

// A refusal whose text is what the sheet shows.
std::runtime_error refusal(const char *message)
{
    return std::runtime_error(message);
}

} // namespace

MacPersonalProjectsBridge::MacPersonalProjectsBridge(zelvor::backend::BackendClient &client, MacDataStore &store,
                                                     std::function<std::optional<QUuid>()> currentUserId)
    : m_client(client), m_store(store), m_currentUserId(std::move(currentUserId))
{
}

QCoro::Task<Project> MacPersonalProjectsBridge::createPersonalProject(QString name, QString icon, QString color)
{
    const std::optional<QUuid> user = m_currentUserId();
    if (!user)
        throw refusal("Sign in again before adding personal work.");
    if (m_isCreating)
        throw refusal("A personal project change is already in progress.");
    m_isCreating = true;
    ProjectRepository repository(m_client);
    std::optional<Project> created;
    // The failure is caught and held so m_isCreating goes back to false before it is rethrown; a
    // throw straight out of the await would leave every later creation refused.
    std::exception_ptr failure;
    try {
        created = co_await repository.createPersonalProject(std::move(name), std::move(icon), std::move(color), *user);
    } catch (...) {
        failure = std::current_exception();
    }
    m_isCreating = false;
    if (failure)
        std::rethrow_exception(failure);
    // Comparing the optionals treats a sign-out (nullopt) and a different member alike, and the
    // backend result is then dropped without being applied.
    if (m_currentUserId() != user)
        throw refusal("Your account changed before this could be added. Please try again.");
    m_store.applyLocalProject(*created, *user);
    co_return *created;
}
