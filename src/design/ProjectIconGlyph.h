#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// What a project's stored icon draws as: a single emoji as text, a known icon name as a symbol,
// or nothing, in which case callers that must show something show "folder.fill".
struct ProjectIconGlyph {
    enum class Kind { none, emoji, symbol };

    Kind kind = Kind::none;
    QString text; // the trimmed emoji, or the symbol's name

    static ProjectIconGlyph resolve(const std::optional<QString> &icon);
    static bool canRender(const std::optional<QString> &icon) { return resolve(icon).kind != Kind::none; }
    // The symbol a web icon name stands for, matched on the lowercased name.
    static std::optional<QString> symbolForIconName(const QString &iconName);
    static int iconNameCount();
    // Every symbol a web icon name can stand for, once each.
    static QStringList symbolNames();

    friend bool operator==(const ProjectIconGlyph &, const ProjectIconGlyph &) = default;
};
