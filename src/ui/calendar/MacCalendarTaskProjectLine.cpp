/*
 * Builds the task panel's project line texts from the project's parent, as projectPathParent finds
 * it for the viewer's organisation and the sidebar sections; personal projects are always labelled
 * "Personal" without that lookup.
 */
#include "ui/calendar/MacCalendarTaskProjectLine.h"

#include "design/MacProjectPathParent.h"
#include "services/domain/MembershipRules.h"

using namespace Qt::StringLiterals;

namespace MacCalendarTaskProjectLine {

QString contextTitle(const Project &project, const std::optional<QString> &viewerOrganization,
                     const std::optional<QList<SidebarSection>> &sections)
{
    if (isPersonalProject(project))
        return u"Personal"_s;
    const auto parent = projectPathParent(project, viewerOrganization, sections);
    return parent ? parent->label : QString();
}

QString accessibilityLabel(const Project &project, const std::optional<QString> &viewerOrganization,
                           const std::optional<QList<SidebarSection>> &sections)
{
    if (isPersonalProject(project))
        return u"Personal"_s;
    // The spoken text uses the parent's descriptive label rather than its short one, so a project
    // named Design reads as that descriptive label followed by ", Project Design".
    if (const auto parent = projectPathParent(project, viewerOrganization, sections))
        return parent->descriptiveLabel() + u", Project "_s + project.name;
    // Without a parent, the label is the project name alone.
    return u"Project "_s + project.name;
}

} // namespace MacCalendarTaskProjectLine
