#pragma once

#include "models/Profile.h"

#include <QtCore/QString>

// The titles of the task entries shared by the menu bar's Task menu and the task context menu.
// Counts are written in plain decimal digits; the expand title keeps its singular form for any
// count up to 1, the others only for exactly 1.
namespace task_menu_titles {

QString expandTitle(qint64 count, bool isExpanded);
QString renameTitle(qint64 count);
QString selectTitle(qint64 count);
QString completeTitle(qint64 count, bool allCompleted);
QString priorityTitle(qint64 count, bool isPriority);
QString deleteTitle(qint64 count);

// One person under "Assign To": the display name, and for an external person the trimmed
// organisation name in brackets, or "(External)" when there is none.
QString assigneeMenuLabel(const Profile &profile, bool isExternal);

} // namespace task_menu_titles
