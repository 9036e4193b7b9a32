/*
 * Flattens the groups into one ordered list: a heading row for each group, then a row for each of
 * its projects. Every project row repeats its group's id, label, kind and size, and adds that
 * project's counts.
 */
#include "viewmodels/projects/ProjectsSidebarRows.h"

namespace ProjectsSidebarRows {

QList<ProjectsSidebarRow> build(const QList<ProjectsGroup> &groups, const QHash<QUuid, int> &activeCounts,
                                const QHash<QUuid, int> &overdueCounts)
{
    QList<ProjectsSidebarRow> rows;
    QHash<QString, int> headingUses;
    for (const ProjectsGroup &group : groups) {
        // Two organisations whose names differ only in letter case share a group id.
        const int use = headingUses[group.id]++;
        QString key = QStringLiteral("group:") + group.id;
        // Repeated ids are numbered by use. For example, a second group "acme" gets the key
        // "group:acme#1", while the first keeps "group:acme".
        if (use > 0)
            key += u'#' + QString::number(use);
        const int projectCount = static_cast<int>(group.projects.size());
        rows.append({key, group.id, group.label, group.isExternal, projectCount, std::nullopt, 0, 0});
        for (const Project &project : group.projects) {
            // A project's key holds only its id, so the key survives a move to another group and
            // the row model can move that line rather than remove and reinsert it.
            rows.append({QStringLiteral("project:") + project.id.toString(QUuid::WithoutBraces), group.id, group.label,
                         group.isExternal, projectCount, project, activeCounts.value(project.id),
                         overdueCounts.value(project.id)});
        }
    }
    return rows;
}

} // namespace ProjectsSidebarRows
