/*
 * Builders for the shell tests: moments parsed from ISO text, a calendar pinned to a zone with a
 * fixed clock, and projects and tasks with fresh ids.
 */
#pragma once

#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <memory>

// Small builders for the shell's tests: projects, tasks, moments and a calendar fixed in a zone.
namespace shell_fixtures {

inline Timestamp at(const char *isoUtc)
{
    // The text must parse; the optional from fromQDateTime is dereferenced without a check.
    return *Timestamp::fromQDateTime(QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate));
}

inline CalendarContext calendarAt(Timestamp now, const char *zone = "Europe/Berlin")
{
    // US English, weeks from Monday, and a ManualClock held at now.
    return CalendarContext(QTimeZone(zone), QLocale(QLocale::English, QLocale::UnitedStates), Qt::Monday,
                           std::make_shared<ManualClock>(now));
}

inline Project project(const char *name, std::optional<QString> organization = QStringLiteral("Acme"))
{
    Project p;
    p.id = QUuid::createUuid();
    p.name = QString::fromUtf8(name);
    // Passing std::nullopt leaves the project with no organization.
    p.organizationName = std::move(organization);
    return p;
}

inline TaskItem task(const Project &project, Timestamp createdAt)
{
    TaskItem t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("Task");
    t.projectId = project.id;
    t.createdAt = createdAt;
    return t;
}

} // namespace shell_fixtures
