/*
 * Computes a card's paint style from its presentation and its selected, expanded and hovering
 * state.
 */
#include "ui/taskrows/MacTaskCardStyle.h"

namespace {

double barOpacity(MacTaskCardStyle::AccentPresentation presentation, bool isSelected, bool isExpanded, bool isHovering)
{
    // The standard bar ignores selection and hover: 1.0 when expanded, otherwise 0.38.
    if (presentation == MacTaskCardStyle::AccentPresentation::standard)
        return isExpanded ? 1.0 : 0.38;
    if (isExpanded || isSelected)
        return 1.0;
    // Subdued bar at rest: 0.228 idle, 0.38 under the pointer, and full when expanded or selected.
    return isHovering ? 0.38 : 0.228;
}

} // namespace

MacTaskCardStyle MacTaskCardStyle::make(AccentPresentation presentation, bool isSelected, bool isExpanded,
                                        bool isHovering)
{
    const bool subdued = presentation == AccentPresentation::subduedAtRest;
    // Only the subdued card tracks the pointer; the standard one leaves hovering to its wash.
    const bool hovering = subdued && isHovering;
    MacTaskCardStyle style;
    style.accentBarOpacity = barOpacity(presentation, isSelected, isExpanded, hovering);
    // Selection wins over expansion for the state layer. The hover wash shows only on a subdued,
    // collapsed, unselected card.
    if (isSelected)
        style.stateLayer = StateLayer::selected;
    else if (hovering && !isExpanded)
        style.stateLayer = StateLayer::hoverWash;
    // For example, a selected and expanded card gets the selected border, not the accent one.
    style.border = isSelected ? Border::selected : (isExpanded ? Border::accent : Border::none);
    style.showsSeparator = !isSelected && !isExpanded;
    style.washEnabled = !subdued && !isSelected && !isExpanded;
    style.tracksHover = subdued;
    style.headerTintOpacity = isExpanded ? 0.06 : 0;
    return style;
}
