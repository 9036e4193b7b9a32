#pragma once

#include "models/SidebarSection.h"

#include <QtCore/QString>

#include <optional>

// Which section dialog is open: renaming a section, or adding one.
struct MacSectionNaming {
    // The section to rename; none when adding.
    std::optional<SidebarSection> section;

    static MacSectionNaming rename(SidebarSection section) { return {std::move(section)}; }
    static MacSectionNaming add() { return {}; }

    bool isRename() const { return section.has_value(); }
    // "rename:" and the section's id, or "add".
    QString id() const { return section ? QStringLiteral("rename:") + section->id : QStringLiteral("add"); }

    friend bool operator==(const MacSectionNaming &, const MacSectionNaming &) = default;
};
