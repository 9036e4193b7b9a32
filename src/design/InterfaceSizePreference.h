#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

// The four interface sizes. Stored as its raw value under "zelvor.macInterfaceSize"; a stored
// text that is not exactly a raw value is no size and draws at the medium scale.
enum class InterfaceSizePreference { small, medium, large, extraLarge };

namespace interface_size_preference {

inline constexpr std::array<InterfaceSizePreference, 4> allCases{
    InterfaceSizePreference::small, InterfaceSizePreference::medium, InterfaceSizePreference::large,
    InterfaceSizePreference::extraLarge};
inline const QString storageKey = QStringLiteral("zelvor.macInterfaceSize");
// The scale before anything sets it, and the scale of a stored text that is no size.
inline constexpr double defaultScale = 1.15;

QString rawValue(InterfaceSizePreference size);
QString title(InterfaceSizePreference size);
double scale(InterfaceSizePreference size);
// Exact, case-sensitive match of the whole text.
std::optional<InterfaceSizePreference> parse(const QString &raw);
// The scale a stored text (or none) stands for.
double scaleForStored(const std::optional<QString> &stored);

} // namespace interface_size_preference
