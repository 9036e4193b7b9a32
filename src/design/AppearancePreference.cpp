/*
 * Maps AppearancePreference to and from its stored text and its display title. parse tries each of
 * allCases through rawValue, so the raw texts are defined in one switch only. fromStored turns a
 * missing or unmatched stored text into system.
 */
#include "design/AppearancePreference.h"

namespace appearance_preference {

QString rawValue(AppearancePreference preference)
{
    switch (preference) {
    case AppearancePreference::light:
        return QStringLiteral("light");
    case AppearancePreference::dark:
        return QStringLiteral("dark");
    // The system case breaks out to the shared return, so any value outside the three named cases
    // also yields "system".
    case AppearancePreference::system:
        break;
    }
    return QStringLiteral("system");
}

QString title(AppearancePreference preference)
{
    switch (preference) {
    case AppearancePreference::light:
        return QStringLiteral("Light");
    case AppearancePreference::dark:
        return QStringLiteral("Dark");
    case AppearancePreference::system:
        break;
    }
    return QStringLiteral("System");
}

std::optional<AppearancePreference> parse(const QString &raw)
{
    for (AppearancePreference preference : allCases) {
        if (rawValue(preference) == raw)
            return preference;
    }
    return std::nullopt;
}

AppearancePreference fromStored(const std::optional<QString> &stored)
{
    return stored ? parse(*stored).value_or(AppearancePreference::system) : AppearancePreference::system;
}

} // namespace appearance_preference
