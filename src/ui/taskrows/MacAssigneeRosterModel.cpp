/*
 * Serves assignee roster rows to QML by role, keyed by person id through KeyedListModel. Rows come
 * from the picker through setRows, or from a bulk assign roster: setRoster stores the roster and
 * converts it with mac_bulk_assign::rows, and showPeople builds such a roster from plain QML
 * values. choose looks up the clicked row and turns its unassigns flag into one of two request
 * signals, so it needs rows to have been set first.
 */
#include "ui/taskrows/MacAssigneeRosterModel.h"

#include "platform/foundation/UuidText.h"
#include "ui/taskrows/MacBulkAssignRows.h"
#include "ui/taskrows/QmlModelValues.h"

namespace {

// Maps the indicator to the word the QML delegates compare against; emptyBox breaks out of the
// switch, so the final return also covers any value outside the enum.
QString assigneeRosterIndicatorName(MacAssigneeRosterRow::Indicator indicator)
{
    switch (indicator) {
    case MacAssigneeRosterRow::Indicator::removePill:
        return QStringLiteral("remove");
    case MacAssigneeRosterRow::Indicator::partialBox:
        return QStringLiteral("partial");
    case MacAssigneeRosterRow::Indicator::emptyBox:
        break;
    }
    return QStringLiteral("empty");
}

} // namespace

MacAssigneeRosterModel::MacAssigneeRosterModel(QObject *parent) : KeyedListModel<MacAssigneeRosterRow, QUuid>(parent)
{
}

// rowAt gives null for an index outside the rows, and that case and any unknown role both answer
// an invalid QVariant.
QVariant MacAssigneeRosterModel::data(const QModelIndex &index, int role) const
{
    const MacAssigneeRosterRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case personIdRole:
        // The id goes out as upper-case text, the form that choose later parses back.
        return UuidText::upper(row->person.id);
    case nameRole:
        return row->name;
    case emailRole:
        // Absent optional profile fields read as an empty string, so QML bindings always get a
        // string for these three roles.
        return row->person.email.value_or(QString());
    case avatarRole:
        return row->person.avatar.value_or(QString());
    case organizationRole:
        return row->person.organizationName.value_or(QString());
    case isSelectedRole:
        return row->isSelected;
    case captionRole:
        return row->caption;
    case indicatorRole:
        return assigneeRosterIndicatorName(row->indicator);
    case helpRole:
        return row->help;
    case unassignsRole:
        return row->unassigns;
    case isExternalRole:
        return row->isExternal;
    case startsExternalRole:
        return row->startsExternal;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacAssigneeRosterModel::roleNames() const
{
    return {
        {personIdRole, "personId"},
        {nameRole, "name"},
        {emailRole, "email"},
        {avatarRole, "avatar"},
        {organizationRole, "organization"},
        {isSelectedRole, "isSelected"},
        {captionRole, "caption"},
        {indicatorRole, "indicator"},
        {helpRole, "help"},
        {unassignsRole, "unassigns"},
        {isExternalRole, "isExternal"},
        {startsExternalRole, "startsExternal"},
    };
}

// countChanged follows only when replaceRows returns true, so handing in an identical list sends
// no count notification.
void MacAssigneeRosterModel::setRows(const QList<MacAssigneeRosterRow> &rows)
{
    if (replaceRows(rows))
        emit countChanged();
}

void MacAssigneeRosterModel::setRoster(const MacBulkAssignRoster &roster)
{
    // The roster is stored before the rows are rebuilt, so taskCount and instructions already
    // answer the new values when rosterChanged fires.
    m_roster = roster;
    // The usual change after a click is the same people with new coverage: only their rows redraw.
    setRows(mac_bulk_assign::rows(roster));
    emit rosterChanged();
}

QString MacAssigneeRosterModel::instructions() const
{
    return mac_bulk_assign::instructions(m_roster.taskCount);
}

void MacAssigneeRosterModel::showPeople(const QVariantMap &people, const QVariantList &taskAssignees)
{
    MacQuickAddPeople roster{qml_model_values::profiles(people.value(QStringLiteral("team"))),
                             qml_model_values::profiles(people.value(QStringLiteral("external")))};
    QList<TaskItem> tasks;
    for (const QVariant &assignees : taskAssignees) {
        TaskItem task;
        // Each task gets a fresh random id, because only its assignees matter for coverage.
        task.id = QUuid::createUuid();
        // A missing or null entry leaves assigneeIds unset, which makeBulkAssignRoster reads as no
        // assignees; ids that UuidText::parse rejects are dropped. Example: [[A, "x"], null], with
        // A a valid id, gives two tasks, the first with A only, so A is on 1 of 2.
        if (assignees.isValid() && !assignees.isNull()) {
            QList<QUuid> ids;
            for (const QVariant &id : assignees.toList()) {
                if (const auto person = UuidText::parse(id.toString()))
                    ids.append(*person);
            }
            task.assigneeIds = ids;
        }
        tasks.append(task);
    }
    setRoster(makeBulkAssignRoster(std::move(roster), tasks));
}

void MacAssigneeRosterModel::choose(const QString &personId)
{
    // An unparsable id, or one without a row, does nothing; otherwise the row's unassigns flag,
    // set only for people on all tasks, picks the signal.
    const auto person = UuidText::parse(personId);
    const int at = person ? rowOf(*person) : -1;
    if (at < 0)
        return;
    if (rows().at(at).unassigns)
        emit unassignRequested(personId);
    else
        emit assignRequested(personId);
}

#include "moc_MacAssigneeRosterModel.cpp"
