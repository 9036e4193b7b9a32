/*
 * Turns one placement into the map a presence-list row reads. Ids become upper-case text, a
 * missing avatar or email becomes an empty string, and the place text and tooltip stay empty when
 * the person holds no place.
 */
#include "ui/pipeline/MacPipelinePlacement.h"

#include "design/ProfileNames.h"
#include "platform/foundation/UuidText.h"
#include "ui/pipeline/MacPipelineTexts.h"

using namespace Qt::StringLiterals;

QVariantMap MacPipelinePlacement::presenceRow() const
{
    QVariantMap row;
    row.insert(u"personId"_s, UuidText::upper(profile.id));
    row.insert(u"name"_s, profile_names::displayName(profile));
    row.insert(u"avatar"_s, profile.avatar.value_or(QString()));
    row.insert(u"email"_s, profile.email.value_or(QString()));
    // Place 2 gives "2"; no place gives an empty string, which reads as not added.
    row.insert(u"placeText"_s, place ? QString::number(*place) : QString());
    row.insert(u"placeTooltip"_s, place ? MacPipelineTexts::placeTooltip(*place, profile) : QString());
    row.insert(u"removeHelp"_s, MacPipelineTexts::removeFromPipelineHelp(profile));
    return row;
}
