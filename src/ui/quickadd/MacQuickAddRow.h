#pragma once

#include <QtCore/QString>

// One row of a quick-add list as QML shows it: a suggestion chip, a picker row or a lane chip.
// Every text is computed in C++; the view only lays it out.
struct MacQuickAddRow {
    QString key;
    QString text;
    QString detail;   // the tooltip
    QString symbol;   // a symbol name of the design system's table
    QString badge;    // an organisation or tag; empty: none
    QString dotColor; // a project's colour token; empty: no dot
    QString section;  // the heading of the row's block
    bool isFirstInSection = false;
    bool isSelected = false; // the highlight of a suggestion, the check of a picker row
    bool isInteractive = true;
    bool usesRouteGlyph = false;
    // The label wraps instead of being cut, and the chip may be narrowed to the line it is on.
    bool showsFullLabel = false;
    bool isPerson = false;
    QString personName;
    QString personEmail;
    QString personAvatar;

    friend bool operator==(const MacQuickAddRow &, const MacQuickAddRow &) = default;
};
