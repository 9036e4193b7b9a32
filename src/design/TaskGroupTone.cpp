/*
 * Maps each task group tone to a fixed hex colour, choosing the light or dark variant by the
 * appearance, and converts it to a QColor.
 */
#include "design/TaskGroupTone.h"

#include "design/HexColor.h"

namespace task_group_tone {

QColor color(TaskGroupTone tone, ColorAppearance appearance)
{
    const bool dark = appearance == ColorAppearance::dark;
    QString hex;
    switch (tone) {
    case TaskGroupTone::amber:
        hex = dark ? QStringLiteral("#FCD34D") : QStringLiteral("#B45309");
        break;
    case TaskGroupTone::sky:
        hex = dark ? QStringLiteral("#7DD3FC") : QStringLiteral("#0369A1");
        break;
    case TaskGroupTone::violet:
        hex = dark ? QStringLiteral("#C4B5FD") : QStringLiteral("#6D28D9");
        break;
    case TaskGroupTone::indigo:
        hex = dark ? QStringLiteral("#A5B4FC") : QStringLiteral("#4338CA");
        break;
    case TaskGroupTone::emerald:
        hex = dark ? QStringLiteral("#6EE7B7") : QStringLiteral("#047857");
        break;
    }
    // A hex string the converter rejects gives a default-constructed QColor rather than failing.
    return colorFromHexString(hex).value_or(QColor());
}

} // namespace task_group_tone
