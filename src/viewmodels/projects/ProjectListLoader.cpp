/*
 * Loads the sidebar's project list in stages. The profile and the active projects are fetched
 * together; sections are fetched afterwards only when they can be shown. prepare turns a fetch
 * into local projects and external groups, replaying the ledger's edits since a base revision.
 * load checks stillCurrent after each await and answers none once the list moved on.
 * Loaded::groups then lays the parts out as sidebar groups.
 */
#include "viewmodels/projects/ProjectListLoader.h"

#include "platform/async/WhenAllOrCancel.h"
#include "viewmodels/projects/ProjectSidebarGrouping.h"
#include "viewmodels/projects/ProjectsServices.h"

// Reconciles only when both a ledger and a base revision exist; otherwise the fetched list is used
// as it is.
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
    using zelvor::async::CancellationToken;
    // Taken before either fetch starts, so reconcile replays every ledger change made from here
    // on, including those made while the fetches run.
    const std::optional<quint64> projectBase = ledger ? ledger->fetchRevision() : std::nullopt;
    // Both fetches run side by side; the first to fail cancels the other and is the load's
    // failure. The starts are named: the compiler destroys temporaries of a co_await expression
    // too early.
    const auto fetchProfile = [services, userId](CancellationToken token) {
        return services->profiles.fetchProfile(userId, std::move(token));
    };
    const auto fetchProjects = [services](CancellationToken token) {
        return services->projects.fetchActiveProjects(std::move(token));
    };
    std::tuple<Profile, QList<Project>> answer =
        co_await zelvor::async::whenAllOrCancel(CancellationToken(), fetchProfile, fetchProjects);
    const Profile profile = std::move(std::get<0>(answer));
    const QList<Project> fetched = std::move(std::get<1>(answer));
    if (!stillCurrent())
        co_return std::nullopt;

    const std::optional<QString> organization = profile.organizationName;
    Prepared prepared = prepare(fetched, projectBase, ledger, organization);
    // Sections need an organisation, plus local projects or shown empty sections; without an
    // organisation no fetch happens and groups() lays the list out flat.
    const bool fetchesSections = organization && (!prepared.local.isEmpty() || showsEmptySections);
    QList<SidebarSection> sections;
    if (fetchesSections) {
        // Taken before the section fetch, for the same reason as projectBase.
        const std::optional<quint64> sectionBase = ledger ? ledger->sectionFetchRevision() : std::nullopt;
        sections = co_await services->sections.fetchSections();
        if (!stillCurrent())
            co_return std::nullopt;
        // Ledger changes recorded while the sections were fetched are replayed too.
        prepared = prepare(fetched, projectBase, ledger, organization);
        // The second replay may have emptied the local list; then, unless empty sections show, the
        // sections are dropped.
        if (!prepared.local.isEmpty() || showsEmptySections) {
            if (ledger && sectionBase)
                sections = ledger->reconcileSections(sections, *sectionBase);
        } else {
            sections.clear();
        }
    }
    co_return Loaded{profile, std::move(prepared.local), std::move(prepared.external), std::move(sections)};
}

QList<ProjectsGroup> ProjectListLoader::Loaded::groups(bool showsEmptySections) const
{
    const std::optional<QString> organization = profile ? profile->organizationName : std::nullopt;
    QList<ProjectsGroup> grouped;
    // With an organisation, no local projects and empty sections hidden, neither branch runs and
    // only the external groups remain.
    if (organization && (!local.isEmpty() || showsEmptySections))
        grouped = ProjectSidebarGrouping::localSectionGroups(local, sections, showsEmptySections);
    else if (!organization)
        grouped = ProjectSidebarGrouping::flatGroups(local);
    grouped.append(external);
    return grouped;
}
