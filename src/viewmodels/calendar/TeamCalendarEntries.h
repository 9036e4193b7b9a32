#pragma once

#include "models/CalendarItem.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/calendar/CalendarEntry.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUuid>

#include <functional>
#include <utility>

// The team calendar's entries: one copy of a repeating event per repetition inside a window
// around the displayed month (its six-week grid and a month on either side), every one-off event
// once, and every open, dated task of a team project.
namespace TeamCalendarEntries {

inline constexpr int skipLimit = 10'000;
inline constexpr int repetitionLimit = 1'000;

// The first and last day of the window, each at its start.
std::pair<Timestamp, Timestamp> window(Timestamp displayedMonth, const CalendarContext &calendar);

// The item itself when it does not repeat; otherwise a copy per repetition in the window with
// `startDate` and `endDate` rewritten, everything else kept. Nothing for an item whose dates do
// not read.
QList<CalendarItem> occurrenceCopies(const CalendarItem &item, Timestamp windowStart, Timestamp windowEnd,
                                     const CalendarContext &calendar);

// Called once per item left off for a date that does not read, with that text.
using UnreadableItem = std::function<void(const CalendarItem &item, const QString &text)>;

QList<CalendarEntry> build(const QHash<QUuid, CalendarItem> &items, const QHash<QUuid, TaskItem> &tasks,
                           const QHash<QUuid, Project> &projects, Timestamp displayedMonth,
                           const CalendarContext &calendar, const UnreadableItem &unreadable = {});

// Archived, personal and "__personal__" projects are no team projects.
bool isTeamProject(const Project &project);

} // namespace TeamCalendarEntries
