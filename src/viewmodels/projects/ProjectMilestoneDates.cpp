/*
 * Turns a milestone and the current time into its date line, and a picked date into the write it
 * makes. face and pick both branch on isCompleted first, and every day, time zone and locale comes
 * from the CalendarContext passed in.
 */
#include "viewmodels/projects/ProjectMilestoneDates.h"

#include "services/domain/DateTemplateFormat.h"

QString ProjectMilestoneDates::label(Timestamp date, const CalendarContext &calendar)
{
    // Only the calendar day is formatted.
    return formatDateFromTemplate(calendar.day(date), QStringLiteral("MMMd"), calendar.locale());
}

Timestamp ProjectMilestoneDates::atNoon(Timestamp date, const CalendarContext &calendar)
{
    const QDateTime noon(calendar.day(date), QTime(12, 0), calendar.timeZone());
    // Falls back to the given timestamp when the noon time cannot be converted.
    return Timestamp::fromQDateTime(noon).value_or(date);
}

bool ProjectMilestoneDates::isOverdue(const TrackerStep &step, Timestamp now, const CalendarContext &calendar)
{
    // Days are compared, not times, so a milestone due today turns overdue only the next day.
    return step.dueDate && !step.isCompleted && calendar.day(*step.dueDate) < calendar.day(now);
}

ProjectMilestoneDates::Face ProjectMilestoneDates::face(const TrackerStep &step, Timestamp now,
                                                        const CalendarContext &calendar)
{
    // A completed milestone's line never offers clearing.
    if (step.isCompleted) {
        if (!step.completedAt)
            return {QStringLiteral("Set completed date"), std::nullopt, false, Tint::secondary};
        return {QStringLiteral("Completed ") + label(*step.completedAt, calendar), step.completedAt, false,
                Tint::secondary};
    }
    if (!step.dueDate)
        return {QStringLiteral("Add a due date"), std::nullopt, false, Tint::muted};
    return {QStringLiteral("Due ") + label(*step.dueDate, calendar), step.dueDate, true,
            isOverdue(step, now, calendar) ? Tint::destructive : Tint::muted};
}

ProjectMilestoneDates::Write ProjectMilestoneDates::pick(const TrackerStep &step, std::optional<Timestamp> picked,
                                                         const CalendarContext &calendar)
{
    // For an open milestone the pick passes straight through as the due date, none included.
    if (!step.isCompleted)
        return {Write::Kind::dueDate, picked};
    // A completed date is changed here, never removed.
    if (!picked)
        return {};
    return {Write::Kind::completedDate, atNoon(*picked, calendar)};
}

QString ProjectMilestoneDates::tintName(Tint tint)
{
    switch (tint) {
    case Tint::secondary:
        return QStringLiteral("secondary");
    case Tint::muted:
        return QStringLiteral("muted");
    case Tint::destructive:
        break;
    }
    // Also the answer for a value outside the enum.
    return QStringLiteral("destructive");
}
