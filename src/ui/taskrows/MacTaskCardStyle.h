#pragma once

// How a task card paints itself for its state: the accent bar's strength, the state layer, the
// border, the separator and whether the row hover wash may show.
struct MacTaskCardStyle {
    enum class AccentPresentation { standard, subduedAtRest };
    enum class StateLayer { clear, selected, hoverWash };
    enum class Border { none, selected, accent };

    double accentBarOpacity = 0.38;
    StateLayer stateLayer = StateLayer::clear;
    Border border = Border::none;
    bool showsSeparator = true;
    bool washEnabled = false;     // the row hover wash (standard presentation)
    bool tracksHover = false;     // the card follows the pointer itself (subdued presentation)
    double headerTintOpacity = 0; // the theme accent behind the header

    static MacTaskCardStyle make(AccentPresentation presentation, bool isSelected, bool isExpanded, bool isHovering);

    friend bool operator==(const MacTaskCardStyle &, const MacTaskCardStyle &) = default;
};
