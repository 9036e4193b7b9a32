/*
 * Turns a roster of team and external people into the assignee picker's rows and sizes the picker
 * from how many people there are. It also toggles one person in a task's assignee list. All three
 * functions are static and keep no state.
 */
#include "ui/taskdetail/MacAssigneePicker.h"

#include "design/ProfileNames.h"

#include <algorithm>

namespace {

MacAssigneeRosterRow pickerRow(const Profile &person, const QList<QUuid> &assigned, bool isExternal)
{
    MacAssigneeRosterRow row;
    row.person = person;
    row.name = profile_names::displayName(person);
    // Selection is by membership of the person's id in the assigned list.
    row.isSelected = assigned.contains(person.id);
    row.isExternal = isExternal;
    return row;
}

} // namespace

QList<MacAssigneeRosterRow> MacAssigneePicker::rows(const MacQuickAddPeople &roster, const QList<QUuid> &assigned)
{
    QList<MacAssigneeRosterRow> rows;
    rows.reserve(roster.team.size() + roster.external.size());
    for (const Profile &person : roster.team)
        rows.append(pickerRow(person, assigned, false));
    for (const Profile &person : roster.external) {
        rows.append(pickerRow(person, assigned, true));
        // Only the first external row gets startsExternal; with 2 team people it is set when the
        // list reaches 3 rows.
        rows.last().startsExternal = rows.size() == roster.team.size() + 1;
    }
    return rows;
}

double MacAssigneePicker::height(const MacQuickAddPeople &roster)
{
    const auto people = static_cast<double>(roster.team.size() + roster.external.size());
    // Room is 16 points without external people and 40 with them; 3 team and 1 external give 30 *
    // 4 + 40 = 160, while 12 people give 400, capped at 300.
    const double room = roster.external.isEmpty() ? 16 : 40;
    return std::min(maximumHeight, rowHeight * people + room);
}

QList<QUuid> MacAssigneePicker::toggled(QList<QUuid> assigned, const QUuid &personId)
{
    // removeAll drops every copy of the id, so duplicated entries all go in one click.
    if (assigned.contains(personId))
        assigned.removeAll(personId);
    else
        assigned.append(personId);
    return assigned;
}
