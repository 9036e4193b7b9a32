#pragma once

#include "services/domain/NotificationPreferences.h"

#include <QtCore/QString>

// One of the eighteen notification switches of a profile: a family (the main switch, e-mail or
// push) and a category. Its column name is "<family>_<category>", e.g. "push_task_due_dates".
struct NotificationPreferenceColumn {
    using Family = NotificationPreferences::Family;

    enum class Category { comments, status, assignments, projects, trackers, taskDueDates };

    Family family = Family::mainSwitch;
    Category category = Category::comments;

    static QString familyRawValue(Family family);       // "pref", "email", "push"
    static QString categoryRawValue(Category category); // "comments" ... "task_due_dates"

    QString columnName() const;

    friend bool operator==(const NotificationPreferenceColumn &, const NotificationPreferenceColumn &) = default;
};
