/*
 * Reads what a quick-add draft needs when it has no workspace store: the user's profile, the
 * active projects and the sidebar sections, fetched side by side. The section fetch is wrapped so
 * that its failure becomes an empty optional instead of an exception. That keeps sections out of
 * the first-failure-cancels rule, which still governs the profile and projects. fetch then packs
 * the three results into one value, in the order they were passed to the join.
 */
#include "viewmodels/quickadd/QuickAddStandaloneLoad.h"

#include "platform/async/WhenAllOrCancel.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"
#include "services/domain/CancellationRules.h"
#include "services/workspace/ProfileRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "services/workspace/SidebarSectionRepository.h"

namespace {

QCoro::Task<std::optional<QList<SidebarSection>>> quickAddSectionsOrNone(SidebarSectionRepository &sections,
                                                                         zelvor::async::CancellationToken token)
{
    // Every exception is swallowed and ends in nullopt, but only one that is not a cancellation is
    // logged.
    try {
        co_return co_await sections.fetchSections(std::move(token));
    } catch (...) {
        if (!isCancellationError(std::current_exception()))
            qCWarning(zelvor::logging::AppLog::ui()).noquote()
                << QStringLiteral("Quick add could not load sidebar sections: ")
                    + zelvor::logging::exceptionText(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<QuickAddStandaloneLoad> QuickAddStandaloneLoad::fetch(zelvor::backend::BackendClient &client, QUuid user)
{
    using zelvor::async::CancellationToken;
    // The repositories live in this frame, which outlives the fetches. The starts are named: the
    // compiler destroys temporaries of a co_await expression too early.
    ProfileRepository profiles(client);
    ProjectRepository projects(client);
    SidebarSectionRepository sections(client);
    // Each lambda holds its repository by reference, which is valid because the repositories stay
    // in this coroutine frame until the awaited join returns.
    const auto fetchProfile = [&profiles, user](CancellationToken token) {
        return profiles.fetchProfile(user, std::move(token));
    };
    const auto fetchProjects = [&projects](CancellationToken token) {
        return projects.fetchActiveProjects(std::move(token));
    };
    const auto fetchSections = [&sections](CancellationToken token) {
        return quickAddSectionsOrNone(sections, std::move(token));
    };
    std::tuple<Profile, QList<Project>, std::optional<QList<SidebarSection>>> answer =
        co_await zelvor::async::whenAllOrCancel(CancellationToken(), fetchProfile, fetchProjects, fetchSections);
    // The tuple order follows the order of the fetches: profile, projects, sections.
    QuickAddStandaloneLoad loaded{std::move(std::get<0>(answer)), std::move(std::get<1>(answer)),
                                  std::move(std::get<2>(answer))};
    co_return loaded;
}
