#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <memory>

// Small values for the task detail tests: a task with only the lists a case needs, and a calendar
// fixed to a zone, a locale and a moment.
namespace taskdetail_fixtures {

inline QUuid id(int n)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// A person of an organisation, for the assignee lists.
inline Profile person(int n, const QString &name, const QString &organization)
{
    Profile profile;
    profile.id = id(n);
    profile.name = name;
    profile.organizationName = organization;
    return profile;
}

inline TaskItem task(std::optional<QString> subtasks = std::nullopt, std::optional<QString> notes = std::nullopt,
                     std::optional<QString> description = std::nullopt)
{
    TaskItem value;
    value.id = id(1);
    value.title = QStringLiteral("Task");
    value.projectId = id(900);
    value.subtasks = std::move(subtasks);
    value.notes = std::move(notes);
    value.description = std::move(description);
    return value;
}

inline Timestamp at(const QString &zone, QDate day, QTime time)
{
    return *Timestamp::fromQDateTime(QDateTime(day, time, QTimeZone(zone.toUtf8())));
}

inline CalendarContext calendar(const QString &zone, Timestamp now, Qt::DayOfWeek firstWeekday = Qt::Sunday)
{
    return CalendarContext(QTimeZone(zone.toUtf8()), QLocale(QLocale::English, QLocale::UnitedStates), firstWeekday,
                           std::make_shared<ManualClock>(now));
}

} // namespace taskdetail_fixtures
