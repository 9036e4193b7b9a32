#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "viewmodels/activity/ActivityTimelineItem.h"

#include <QtCore/QString>

#include <optional>

// What an Activity row says: the sentence (the one rich text of the page, its every data part
// escaped), the meta line's label, and the key of its icon.
namespace ActivityRowPresentation {

// The actor's name, or "Unknown" without an actor or a name.
QString actorName(const std::optional<Profile> &actor);
// Styled text: the actor's name in bold, then " posted a check-in", or the action's display
// wording and the target's name in typographic quotation marks. Names and actions are escaped,
// so markup in them shows as typed.
QString sentence(const ActivityTimelineItem &item, const std::optional<Profile> &actor);
// "Daily check-in" for a check-in, the project's name for an event with one, else empty.
QString metaLabel(const ActivityTimelineItem &item, const std::optional<Project> &project);
// "check-in" for a check-in, the stored action for an event; also the icon's tooltip.
QString iconKey(const ActivityTimelineItem &item);
// The page's subtitle: empty while the timeline is.
QString subtitle(bool hasItems);

} // namespace ActivityRowPresentation
