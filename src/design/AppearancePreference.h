#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

// How the windows choose between the light and the dark look. Stored as its raw value under
// "zelvor.appearancePreference"; any text that is not exactly a raw value means "system".
enum class AppearancePreference { system, light, dark };

namespace appearance_preference {

inline constexpr std::array<AppearancePreference, 3> allCases{AppearancePreference::system, AppearancePreference::light,
                                                              AppearancePreference::dark};
inline const QString storageKey = QStringLiteral("zelvor.appearancePreference");

QString rawValue(AppearancePreference preference);
QString title(AppearancePreference preference);
// Exact, case-sensitive match of the whole text.
std::optional<AppearancePreference> parse(const QString &raw);
// What a stored text (or none) means: anything unreadable follows the system.
AppearancePreference fromStored(const std::optional<QString> &stored);

} // namespace appearance_preference
