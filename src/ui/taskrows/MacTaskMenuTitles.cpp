/*
 * Builds the menu entry titles from a count and the task's state, choosing between a singular
 * wording and one that spells out the count, and labels assignees with their organisation when
 * they are external.
 */
#include "ui/taskrows/MacTaskMenuTitles.h"

#include "design/ProfileNames.h"
#include "services/domain/TextTrimming.h"

namespace task_menu_titles {

QString expandTitle(qint64 count, bool isExpanded)
{
    // Zero and negative counts also take the singular here: 0 gives "Expand Task", while 5
    // collapsed tasks give "Expand First of 5".
    if (count <= 1)
        return isExpanded ? QStringLiteral("Collapse Task") : QStringLiteral("Expand Task");
    return (isExpanded ? QStringLiteral("Collapse First of ") : QStringLiteral("Expand First of "))
        + QString::number(count);
}

QString renameTitle(qint64 count)
{
    // Only exactly 1 is singular, so 0 reads "Rename First of 0…".
    if (count == 1)
        return QStringLiteral("Rename Task…");
    return QStringLiteral("Rename First of ") + QString::number(count) + QStringLiteral("…");
}

QString selectTitle(qint64 count)
{
    if (count == 1)
        return QStringLiteral("Select 1 Task");
    // For 0 this reads "Select All 0 Tasks".
    return QStringLiteral("Select All ") + QString::number(count) + QStringLiteral(" Tasks");
}

QString completeTitle(qint64 count, bool allCompleted)
{
    if (count == 1)
        return allCompleted ? QStringLiteral("Mark as Incomplete") : QStringLiteral("Mark as Complete");
    // With several tasks the title offers completing whatever allCompleted says: 3 gives "Complete
    // 3 Tasks".
    return QStringLiteral("Complete ") + QString::number(count) + QStringLiteral(" Tasks");
}

QString priorityTitle(qint64 count, bool isPriority)
{
    if (count == 1)
        return isPriority ? QStringLiteral("Remove Priority") : QStringLiteral("Mark as Priority");
    // Likewise isPriority is ignored for several tasks.
    return QStringLiteral("Mark ") + QString::number(count) + QStringLiteral(" Tasks as Priority");
}

QString deleteTitle(qint64 count)
{
    // The test runs the other way here, so 1, 0 and negative counts all read "Delete Task".
    if (count >= 2)
        return QStringLiteral("Delete ") + QString::number(count) + QStringLiteral(" Tasks");
    return QStringLiteral("Delete Task");
}

QString assigneeMenuLabel(const Profile &profile, bool isExternal)
{
    const QString name = profile_names::displayName(profile);
    if (!isExternal)
        return name;
    // An organisation name of only whitespace counts as missing and yields the "(External)"
    // suffix.
    const QString organization = fullyTrimmed(profile.organizationName.value_or(QString()));
    if (organization.isEmpty())
        return name + QStringLiteral(" (External)");
    return name + QStringLiteral(" (") + organization + QStringLiteral(")");
}

} // namespace task_menu_titles
