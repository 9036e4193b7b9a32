/*
 * Turns a roster into popover rows. row derives one person's name, indicator, caption, help text
 * and click action from their coverage and the task count. rows walks the team and then the
 * external people, flagging the first external row as the start of its section. instructions words
 * the line under the title from the task count alone.
 */
#include "ui/taskrows/MacBulkAssignRows.h"

#include "design/ProfileNames.h"

#include <utility>

namespace mac_bulk_assign {

MacAssigneeRosterRow row(const MacBulkAssignRoster &roster, const Profile &person, bool isExternal)
{
    const qint64 n = roster.taskCount;
    const QString count = QString::number(n);
    MacAssigneeRosterRow result;
    result.person = person;
    result.isExternal = isExternal;
    result.name = profile_names::displayName(person);
    const QString &name = result.name;
    const MacBulkAssignCoverage coverage = roster.coverageOf(person.id);
    switch (coverage.kind) {
    // Example: with 3 tasks the caption is "On all 3" and the help is "Take <name> off all 3";
    // with 1 task they read "On this task" and "Take <name> off this task".
    case MacBulkAssignCoverage::Kind::all:
        result.indicator = MacAssigneeRosterRow::Indicator::removePill;
        result.unassigns = true;
        result.caption = n == 1 ? QStringLiteral("On this task") : QStringLiteral("On all ") + count;
        result.help = n == 1 ? QStringLiteral("Take ") + name + QStringLiteral(" off this task")
                             : QStringLiteral("Take ") + name + QStringLiteral(" off all ") + count;
        break;
    case MacBulkAssignCoverage::Kind::partial:
        // Example: a person on 2 of 5 tasks gets the caption "On 2 of 5" and the help "Add <name>
        // to the other 3", the 5 − 2 tasks still missing them; unassigns stays false, so a click
        // adds.
        result.indicator = MacAssigneeRosterRow::Indicator::partialBox;
        result.caption = QStringLiteral("On ") + QString::number(coverage.count) + QStringLiteral(" of ") + count;
        result.help =
            QStringLiteral("Add ") + name + QStringLiteral(" to the other ") + QString::number(n - coverage.count);
        break;
    case MacBulkAssignCoverage::Kind::none:
        // The caption stays empty, which the row treats as no caption.
        result.indicator = MacAssigneeRosterRow::Indicator::emptyBox;
        result.help = n == 1 ? QStringLiteral("Add ") + name + QStringLiteral(" to this task")
                             : QStringLiteral("Add ") + name + QStringLiteral(" to all ") + count;
        break;
    }
    return result;
}

QList<MacAssigneeRosterRow> rows(const MacBulkAssignRoster &roster)
{
    QList<MacAssigneeRosterRow> result;
    result.reserve(roster.people.team.size() + roster.people.external.size());
    for (const Profile &person : roster.people.team)
        result.append(row(roster, person, false));
    // std::exchange returns true only for the first external person and leaves false behind, so at
    // most one row starts the external section, and none when there are no external people.
    bool first = true;
    for (const Profile &person : roster.people.external) {
        MacAssigneeRosterRow external = row(roster, person, true);
        external.startsExternal = std::exchange(first, false);
        result.append(std::move(external));
    }
    return result;
}

QString instructions(qint64 taskCount)
{
    // 0 or 1 task gets the single-task wording; 2 or more names the count.
    if (taskCount >= 2) {
        return QStringLiteral("Click to add somebody to every one of the ") + QString::number(taskCount)
            + QStringLiteral(" tasks that does not have them yet. Anybody already on all of them offers Remove "
                             "instead.");
    }
    return QStringLiteral("Click to add somebody to this task. Anybody already on it offers Remove instead.");
}

} // namespace mac_bulk_assign
