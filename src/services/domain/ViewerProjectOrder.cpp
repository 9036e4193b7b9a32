#include "services/domain/ViewerProjectOrder.h"

#include <algorithm>
#include <vector>

bool isOutsideViewerOrganization(const Project &project, const std::optional<QString> &viewerOrganization)
{
    return viewerOrganization && project.organizationName && !project.organizationName->isEmpty()
        && *project.organizationName != *viewerOrganization;
}

bool viewerProjectOrder(const Project &lhs, const Project &rhs, const std::optional<QString> &viewerOrganization,
                        const QCollator &collator)
{
    const bool lhsOutside = isOutsideViewerOrganization(lhs, viewerOrganization);
    const bool rhsOutside = isOutsideViewerOrganization(rhs, viewerOrganization);
    if (lhsOutside != rhsOutside)
        return rhsOutside;
    return collator.compare(lhs.name, rhs.name) < 0;
}

void sortByViewerProjectOrder(QList<Project> &projects, const std::optional<QString> &viewerOrganization,
                              const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    struct Keyed {
        bool outside;
        QCollatorSortKey key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(projects.size());
    for (qsizetype i = 0; i < projects.size(); ++i)
        keyed.push_back(
            {isOutsideViewerOrganization(projects[i], viewerOrganization), collator.sortKey(projects[i].name), i});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.outside != b.outside)
            return b.outside;
        return a.key.compare(b.key) < 0;
    });
    QList<Project> sorted;
    sorted.reserve(projects.size());
    for (const Keyed &entry : keyed)
        sorted.append(std::move(projects[entry.index]));
    projects = std::move(sorted);
}
