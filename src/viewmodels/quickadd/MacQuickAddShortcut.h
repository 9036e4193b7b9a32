#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QString>

#include <array>
#include <optional>

// The due-date shortcuts a title word can offer, in their order.
enum class MacQuickAddShortcut { today, tomorrow, monday };

inline constexpr std::array<MacQuickAddShortcut, 3> allQuickAddShortcuts{
    MacQuickAddShortcut::today, MacQuickAddShortcut::tomorrow, MacQuickAddShortcut::monday};

// The change a shortcut makes to the draft.
struct MacQuickAddEdit {
    std::optional<Timestamp> dueDate;

    friend bool operator==(const MacQuickAddEdit &, const MacQuickAddEdit &) = default;
};

QString quickAddShortcutRawValue(MacQuickAddShortcut shortcut);
std::optional<MacQuickAddShortcut> quickAddShortcutFromRawValue(const QString &raw);
QString quickAddShortcutLabel(MacQuickAddShortcut shortcut);
// Noon of today, of tomorrow or of the next Monday (a week ahead on a Monday).
MacQuickAddEdit quickAddShortcutEdit(MacQuickAddShortcut shortcut, const CalendarContext &calendar);
