#include "ui/calendar/MacCalendarTaskProjectLine.h"

using namespace Qt::StringLiterals;

namespace MacCalendarTaskProjectLine {

bool isPersonal(const Project &project)
{
    return project.isPersonal == true || project.name.startsWith(u"__personal__"_s);
}

std::optional<MacProjectPathParent> resolveParent(const Project &project,
                                                  const std::optional<QString> &viewerOrganization,
                                                  const std::optional<QList<SidebarSection>> &sections)
{
    if (isPersonal(project))
        return std::nullopt;
    QString viewer = viewerOrganization.value_or(QString());
    if (viewer.isEmpty() && sections && !sections->isEmpty())
        viewer = sections->first().organizationName;
    viewer = viewer.trimmed();
    const QString own = project.organizationName.value_or(QString()).trimmed();
    if (!viewer.isEmpty() && !own.isEmpty() && own != viewer)
        return MacProjectPathParent{own, MacProjectPathParent::Kind::externalOrganization};
    if (sections) {
        const QString id = project.id.toString(QUuid::WithoutBraces);
        for (const SidebarSection &section : *sections) {
            for (const QString &listed : section.projectIds) {
                if (listed.compare(id, Qt::CaseInsensitive) == 0)
                    return MacProjectPathParent{section.label, MacProjectPathParent::Kind::section};
            }
        }
    }
    if (viewer.isEmpty() && !own.isEmpty())
        return std::nullopt;
    return MacProjectPathParent{u"Projects"_s, MacProjectPathParent::Kind::projects};
}

QString contextTitle(const Project &project, const std::optional<QString> &viewerOrganization,
                     const std::optional<QList<SidebarSection>> &sections)
{
    if (isPersonal(project))
        return u"Personal"_s;
    const auto parent = resolveParent(project, viewerOrganization, sections);
    return parent ? parent->label : QString();
}

QString accessibilityLabel(const Project &project, const std::optional<QString> &viewerOrganization,
                           const std::optional<QList<SidebarSection>> &sections)
{
    if (isPersonal(project))
        return u"Personal"_s;
    if (const auto parent = resolveParent(project, viewerOrganization, sections))
        return parent->descriptiveLabel() + u", Project "_s + project.name;
    return u"Project "_s + project.name;
}

} // namespace MacCalendarTaskProjectLine
