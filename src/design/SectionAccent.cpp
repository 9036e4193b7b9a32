/*
 * Maps each section kind to light and dark colours for its wash, icon and label, with several
 * kinds sharing one accent.
 */
#include "design/SectionAccent.h"

namespace {

// The arguments come in pairs, light then dark, for the wash, the icon and the label, and each
// pair goes through DynamicColor::fromHex.
SectionAccent hued(quint32 washLight, quint32 washDark, quint32 iconLight, quint32 iconDark, quint32 labelLight,
                   quint32 labelDark)
{
    return {DynamicColor::fromHex(washLight, washDark), DynamicColor::fromHex(iconLight, iconDark),
            DynamicColor::fromHex(labelLight, labelDark), true};
}

} // namespace

SectionAccent SectionAccent::of(Kind kind)
{
    switch (kind) {
    case Kind::subtasks:
    case Kind::trackers:
        return hued(0x10B981, 0x34D399, 0x065F46, 0x6EE7B7, 0x022C22, 0xECFDF5);
    case Kind::notes:
    case Kind::personalTrackers:
        return hued(0xF59E0B, 0xFBBF24, 0x92400E, 0xFCD34D, 0x451A03, 0xFFFBEB);
    case Kind::links:
        return hued(0x3B82F6, 0x60A5FA, 0x1E40AF, 0x93C5FD, 0x172554, 0xEFF6FF);
    case Kind::schedule:
    case Kind::attachments:
    case Kind::upNext:
    case Kind::comments:
    case Kind::personalTasks:
        return hued(0x8B5CF6, 0xA78BFA, 0x5B21B6, 0xC4B5FD, 0x2E1065, 0xF5F3FF);
    case Kind::assignees:
        return hued(0xF43F5E, 0xFB7185, 0xE11D48, 0xFB7185, 0x4C0519, 0xFFF1F2);
    case Kind::updates:
    case Kind::personalProjects:
        return hued(0x0EA5E9, 0x38BDF8, 0x075985, 0x7DD3FC, 0x082F49, 0xF0F9FF);
    case Kind::neutral:
        // Breaking out instead of returning here sends neutral, and any value outside the enum, to
        // the same neutral accent below.
        break;
    }
    SectionAccent neutral = hued(0x71717A, 0xA1A1AA, 0x52525B, 0xA1A1AA, 0x18181B, 0xF4F4F5);
    // hued always marks an accent as hued, so the neutral accent has the flag cleared afterwards.
    neutral.isHued = false;
    return neutral;
}
