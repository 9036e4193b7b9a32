/*
 * Builds the full set of section accents for the light or the dark appearance. It resolves each
 * SectionAccent kind against that single appearance and stores the result in the field of the same
 * name.
 */
#include "design/ThemeSectionAccents.h"

ThemeSectionAccents ThemeSectionAccents::forAppearance(bool dark)
{
    const ColorAppearance appearance = dark ? ColorAppearance::dark : ColorAppearance::light;
    // Every field uses the one appearance captured here, so a result never mixes light and dark
    // accents.
    auto of = [appearance](SectionAccent::Kind kind) {
        return ThemeSectionAccent::resolved(SectionAccent::of(kind), appearance);
    };
    using Kind = SectionAccent::Kind;
    ThemeSectionAccents accents;
    accents.subtasks = of(Kind::subtasks);
    accents.notes = of(Kind::notes);
    accents.links = of(Kind::links);
    accents.schedule = of(Kind::schedule);
    accents.assignees = of(Kind::assignees);
    accents.attachments = of(Kind::attachments);
    accents.updates = of(Kind::updates);
    accents.upNext = of(Kind::upNext);
    accents.neutral = of(Kind::neutral);
    accents.comments = of(Kind::comments);
    accents.trackers = of(Kind::trackers);
    accents.personalTrackers = of(Kind::personalTrackers);
    accents.personalTasks = of(Kind::personalTasks);
    accents.personalProjects = of(Kind::personalProjects);
    return accents;
}

#include "moc_ThemeSectionAccents.cpp"
