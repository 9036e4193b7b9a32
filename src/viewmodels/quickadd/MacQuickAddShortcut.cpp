/*
 * Connects the three quick-add shortcuts to a raw text, a display label and a due-date edit.
 * Parsing raw text tries each entry of allQuickAddShortcuts and keeps the one whose raw text
 * matches, and the edit turns the chosen shortcut into a due date from the calendar's current
 * time.
 */
#include "viewmodels/quickadd/MacQuickAddShortcut.h"

#include "services/domain/TaskQuickDueDate.h"

QString quickAddShortcutRawValue(MacQuickAddShortcut shortcut)
{
    switch (shortcut) {
    case MacQuickAddShortcut::today:
        return QStringLiteral("today");
    case MacQuickAddShortcut::tomorrow:
        return QStringLiteral("tomorrow");
    case MacQuickAddShortcut::monday:
        return QStringLiteral("monday");
    }
    // Reached only for a value outside the enumerators, and gives an empty string.
    return {};
}

std::optional<MacQuickAddShortcut> quickAddShortcutFromRawValue(const QString &raw)
{
    for (MacQuickAddShortcut shortcut : allQuickAddShortcuts) {
        // Exact, case-sensitive match, so "Today" doesn't parse while "today" does.
        if (quickAddShortcutRawValue(shortcut) == raw)
            return shortcut;
    }
    return std::nullopt;
}

QString quickAddShortcutLabel(MacQuickAddShortcut shortcut)
{
    switch (shortcut) {
    case MacQuickAddShortcut::today:
        return QStringLiteral("Today");
    case MacQuickAddShortcut::tomorrow:
        return QStringLiteral("Tomorrow");
    case MacQuickAddShortcut::monday:
        return QStringLiteral("Monday");
    }
    return {};
}

MacQuickAddEdit quickAddShortcutEdit(MacQuickAddShortcut shortcut, const CalendarContext &calendar)
{
    // Today is the default pick, and monday maps to TaskQuickDueDate::nextWeek, so dueDate alone
    // works out the actual date.
    TaskQuickDueDate pick = TaskQuickDueDate::today;
    if (shortcut == MacQuickAddShortcut::tomorrow)
        pick = TaskQuickDueDate::tomorrow;
    else if (shortcut == MacQuickAddShortcut::monday)
        pick = TaskQuickDueDate::nextWeek;
    return MacQuickAddEdit{dueDate(pick, calendar.now(), calendar)};
}
