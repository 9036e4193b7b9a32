/*
 * Turns a timeline item and its looked-up actor or project into the strings of one Activity row.
 * Each function reads only its arguments and keeps no state.
 */
#include "viewmodels/activity/ActivityRowPresentation.h"

#include "services/domain/NormalizedActivityAction.h"

namespace ActivityRowPresentation {

QString actorName(const std::optional<Profile> &actor)
{
    // Both levels are optional: a missing profile and a profile without a name each fall back to
    // "Unknown".
    return actor && actor->name ? *actor->name : QStringLiteral("Unknown");
}

QString sentence(const ActivityTimelineItem &item, const std::optional<Profile> &actor)
{
    // Each data part is escaped on its own before it is joined, so the <b> tags stay markup while
    // the name's characters show as typed.
    QString text = QStringLiteral("<b>") + actorName(actor).toHtmlEscaped() + QStringLiteral("</b>");
    if (item.checkIn())
        return text + QStringLiteral(" posted a check-in");
    const ActivityEvent &event = *item.event();
    // An item is either a check-in or an event, so past the check-in branch event() is non-null.
    return text + u' ' + normalizedActivityAction(event.action).toHtmlEscaped() + QStringLiteral(" \u201C")
        + event.targetName.toHtmlEscaped() + QStringLiteral("\u201D");
}

QString metaLabel(const ActivityTimelineItem &item, const std::optional<Project> &project)
{
    if (item.checkIn())
        return QStringLiteral("Daily check-in");
    return project ? project->name : QString();
}

QString iconKey(const ActivityTimelineItem &item)
{
    // Uses the action as stored, not its display wording, so the icon lookup is keyed by the raw
    // value.
    return item.checkIn() ? QStringLiteral("check-in") : item.event()->action;
}

QString subtitle(bool hasItems)
{
    return hasItems ? QStringLiteral("Recent actions and daily check-ins across your workspace") : QString();
}

} // namespace ActivityRowPresentation
