/*
 * Maps each notification family and category to its raw text and joins the two with an underscore
 * to name the profile column.
 */
#include "services/workspace/NotificationPreferenceColumn.h"

QString NotificationPreferenceColumn::familyRawValue(Family family)
{
    switch (family) {
    case Family::mainSwitch:
        return QStringLiteral("pref");
    case Family::email:
        return QStringLiteral("email");
    case Family::push:
        return QStringLiteral("push");
    }
    // Reached only for a value outside the enum; that value yields an empty part, so the column
    // name begins with "_".
    return {};
}

QString NotificationPreferenceColumn::categoryRawValue(Category category)
{
    switch (category) {
    case Category::comments:
        return QStringLiteral("comments");
    case Category::status:
        return QStringLiteral("status");
    case Category::assignments:
        return QStringLiteral("assignments");
    case Category::projects:
        return QStringLiteral("projects");
    case Category::trackers:
        return QStringLiteral("trackers");
    case Category::taskDueDates:
        return QStringLiteral("task_due_dates");
    }
    return {};
}

QString NotificationPreferenceColumn::columnName() const
{
    // For example, push with taskDueDates gives "push" + "_" + "task_due_dates".
    return familyRawValue(family) + u'_' + categoryRawValue(category);
}
