#include "viewmodels/projects/ProjectListLoader.h"

#include "viewmodels/projects/ProjectSidebarGrouping.h"
#include "viewmodels/projects/ProjectsServices.h"

ProjectListLoader::Prepared ProjectListLoader::prepare(const QList<Project> &fetched,
                                                       std::optional<quint64> baseRevision,
                                                       const std::optional<ProjectMutationSource> &source,
                                                       const std::optional<QString> &organization)
{
    const QList<Project> projects = source && baseRevision ? source->reconcile(fetched, *baseRevision) : fetched;
    ProjectSidebarGrouping::Split split = ProjectSidebarGrouping::split(projects, organization);
    return {std::move(split.local), ProjectSidebarGrouping::externalGroups(split.external)};
}

QCoro::Task<std::optional<ProjectListLoader::Loaded>>
ProjectListLoader::load(std::shared_ptr<ProjectsServices> services, QUuid userId,
                        std::optional<ProjectMutationSource> ledger, bool showsEmptySections,
                        std::function<bool()> stillCurrent)
{
    const std::optional<quint64> projectBase = ledger ? ledger->fetchRevision() : std::nullopt;
    std::optional<Profile> profile;
    QList<Project> fetched;
    // Both fetches run side by side; a failure of either is the load's, once both have ended.
    QCoro::Task<Profile> profileFetch = services->profiles.fetchProfile(userId);
    QCoro::Task<QList<Project>> projectsFetch = services->projects.fetchActiveProjects();
    std::exception_ptr failure;
    try {
        profile = co_await std::move(profileFetch);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        fetched = co_await std::move(projectsFetch);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    if (!stillCurrent())
        co_return std::nullopt;

    const std::optional<QString> organization = profile->organizationName;
    Prepared prepared = prepare(fetched, projectBase, ledger, organization);
    const bool fetchesSections = organization && (!prepared.local.isEmpty() || showsEmptySections);
    QList<SidebarSection> sections;
    if (fetchesSections) {
        const std::optional<quint64> sectionBase = ledger ? ledger->sectionFetchRevision() : std::nullopt;
        sections = co_await services->sections.fetchSections();
        if (!stillCurrent())
            co_return std::nullopt;
        // Ledger changes recorded while the sections were fetched are replayed too.
        prepared = prepare(fetched, projectBase, ledger, organization);
        if (!prepared.local.isEmpty() || showsEmptySections) {
            if (ledger && sectionBase)
                sections = ledger->reconcileSections(sections, *sectionBase);
        } else {
            sections.clear();
        }
    }
    co_return Loaded{profile, std::move(prepared.local), std::move(prepared.external), std::move(sections)};
}
