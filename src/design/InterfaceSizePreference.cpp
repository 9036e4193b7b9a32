/*
 * Maps each interface size to its stored text, its title and its scale, and turns stored text back
 * into a scale. Each switch falls through to the extraLarge value after it, so a value outside the
 * four cases gets extraLarge's result. parse tries the raw values in allCases order.
 */
#include "design/InterfaceSizePreference.h"

namespace interface_size_preference {

QString rawValue(InterfaceSizePreference size)
{
    switch (size) {
    case InterfaceSizePreference::small:
        return QStringLiteral("small");
    case InterfaceSizePreference::medium:
        return QStringLiteral("medium");
    case InterfaceSizePreference::large:
        return QStringLiteral("large");
    case InterfaceSizePreference::extraLarge:
        break;
    }
    return QStringLiteral("extraLarge");
}

QString title(InterfaceSizePreference size)
{
    switch (size) {
    case InterfaceSizePreference::small:
        return QStringLiteral("Small");
    case InterfaceSizePreference::medium:
        return QStringLiteral("Medium");
    case InterfaceSizePreference::large:
        return QStringLiteral("Large");
    case InterfaceSizePreference::extraLarge:
        break;
    }
    return QStringLiteral("Extra Large");
}

double scale(InterfaceSizePreference size)
{
    switch (size) {
    case InterfaceSizePreference::small:
        return 1.0;
    case InterfaceSizePreference::medium:
        return 1.15;
    case InterfaceSizePreference::large:
        return 1.3;
    case InterfaceSizePreference::extraLarge:
        break;
    }
    return 1.45;
}

std::optional<InterfaceSizePreference> parse(const QString &raw)
{
    // The comparison is exact, so "Medium" or " medium" matches nothing and parse gives none.
    for (InterfaceSizePreference size : allCases) {
        if (rawValue(size) == raw)
            return size;
    }
    return std::nullopt;
}

double scaleForStored(const std::optional<QString> &stored)
{
    // No stored text and unparseable text both give defaultScale, 1.15, the same scale as medium.
    const std::optional<InterfaceSizePreference> size = stored ? parse(*stored) : std::nullopt;
    return size ? scale(*size) : defaultScale;
}

} // namespace interface_size_preference
