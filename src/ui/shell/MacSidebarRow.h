#pragma once

#include <QtCore/QString>

// One row of the sidebar list as the view draws it: the account header, the "Workspace" label,
// a fixed surface, a project group's header or a project. Every text it shows is computed here.
struct MacSidebarRow {
    enum class Kind { accountHeader, workspaceLabel, surface, sectionHeader, project };

    Kind kind = Kind::surface;
    // Unique within the list: the surface id, "section:" and the group id, or the project
    // surface id with its group.
    QString rowId;
    // The surface the row selects; empty for rows that select nothing.
    QString surfaceId;
    QString title;
    QString symbol;
    // The route glyph in place of the symbol (the Team Pipeline).
    bool hasRouteIcon = false;
    // The list badge: a surface's count or a project's open tasks; 0 shows none.
    int badge = 0;
    QString groupId;
    bool isExternal = false;
    bool isExpanded = true;
    int openCount = 0;
    int overdueCount = 0;
    QString help;
    QString accessibilityLabel;
    QString accessibilityValue;
    QString accessibilityHint;
    // A project's icon (emoji or icon name, as stored) and colour token.
    QString projectIcon;
    QString projectColor;
    QString overdueHelp;

    friend bool operator==(const MacSidebarRow &, const MacSidebarRow &) = default;
};
