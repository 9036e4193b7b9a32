/*
 * Orders projects with other organisations' projects last and each group by localised,
 * case-insensitive name. The pairwise comparison collates on every call, while the list sort
 * builds each name's key once.
 */
#include "services/domain/ViewerProjectOrder.h"

#include "services/domain/NameSortKey.h"

#include <QtCore/QCollator>

#include <algorithm>

namespace {

bool isOutside(const Project &project, const std::optional<QString> &viewerOrganization)
{
    // With no viewer organisation nothing counts as outside, so only the names decide.
    return viewerOrganization && project.organizationName && !project.organizationName->isEmpty()
        && *project.organizationName != *viewerOrganization;
}

QCollator &nameCollator()
{
    // thread_local gives each thread its own collator, built once on first use.
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

bool viewerProjectOrder(const Project &lhs, const Project &rhs, const std::optional<QString> &viewerOrganization)
{
    const bool lhsOutside = isOutside(lhs, viewerOrganization);
    const bool rhsOutside = isOutside(rhs, viewerOrganization);
    // Returning rhsOutside puts the viewer's own project first: it is true only when rhs alone is
    // outside.
    if (lhsOutside != rhsOutside)
        return rhsOutside;
    return nameCollator().compare(lhs.name, rhs.name) < 0;
}

QList<Project> sortedByViewerProjectOrder(QList<Project> projects, const std::optional<QString> &viewerOrganization)
{
    struct Keyed {
        bool outside;
        NameSortKey key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(projects.size()));
    for (qsizetype i = 0; i < projects.size(); ++i)
        keyed.push_back({isOutside(projects[i], viewerOrganization), NameSortKey(projects[i].name), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.outside != b.outside)
            return b.outside;
        return a.key.compare(b.key) < 0;
    });
    QList<Project> sorted;
    sorted.reserve(projects.size());
    for (const Keyed &entry : keyed)
        sorted.append(std::move(projects[entry.index]));
    return sorted;
}
