/*
 * Serves the bulk assign popover's rows to QML by role, keyed by person id. setRoster stores a
 * roster and rebuilds the rows from mac_bulk_assign::rows; showPeople assembles a roster from
 * plain QML maps and lists; choose reads the stored rows to request an assign or an unassign.
 * Every property notifies through rosterChanged alone.
 */
#include "ui/taskrows/MacBulkAssignRosterModel.h"

#include "platform/foundation/UuidText.h"
#include "ui/taskrows/QmlModelValues.h"

namespace {

// emptyBox and any value outside the enum both reach the "empty" return.
QString indicatorName(MacBulkAssignRow::Indicator indicator)
{
    switch (indicator) {
    case MacBulkAssignRow::Indicator::removePill:
        return QStringLiteral("remove");
    case MacBulkAssignRow::Indicator::partialBox:
        return QStringLiteral("partial");
    case MacBulkAssignRow::Indicator::emptyBox:
        break;
    }
    return QStringLiteral("empty");
}

} // namespace

MacBulkAssignRosterModel::MacBulkAssignRosterModel(QObject *parent) : KeyedListModel<MacBulkAssignRow, QUuid>(parent)
{
}

// An index outside the rows and any unknown role both answer an invalid QVariant.
QVariant MacBulkAssignRosterModel::data(const QModelIndex &index, int role) const
{
    const MacBulkAssignRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case personIdRole:
        return UuidText::upper(row->person.id);
    case nameRole:
        return row->name;
    case emailRole:
        // An absent email or avatar answers an invalid QVariant, which QML reads as undefined.
        return row->person.email ? QVariant(*row->person.email) : QVariant();
    case avatarRole:
        return row->person.avatar ? QVariant(*row->person.avatar) : QVariant();
    case captionRole:
        return row->caption;
    case indicatorRole:
        return indicatorName(row->indicator);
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

QHash<int, QByteArray> MacBulkAssignRosterModel::roleNames() const
{
    return {
        {personIdRole, "personId"},
        {nameRole, "name"},
        {emailRole, "email"},
        {avatarRole, "avatar"},
        {captionRole, "caption"},
        {indicatorRole, "indicator"},
        {helpRole, "help"},
        {unassignsRole, "unassigns"},
        {isExternalRole, "isExternal"},
        {startsExternalRole, "startsExternal"},
    };
}

void MacBulkAssignRosterModel::setRoster(const MacBulkAssignRoster &roster)
{
    m_roster = roster;
    // The usual change after a click is the same people with new coverage: only their rows redraw.
    replaceRows(mac_bulk_assign::rows(roster));
    emit rosterChanged();
}

QString MacBulkAssignRosterModel::instructions() const
{
    return mac_bulk_assign::instructions(m_roster.taskCount);
}

void MacBulkAssignRosterModel::showPeople(const QVariantMap &people, const QVariantList &taskAssignees)
{
    MacQuickAddPeople roster{qml_model_values::profiles(people.value(QStringLiteral("team"))),
                             qml_model_values::profiles(people.value(QStringLiteral("external")))};
    QList<TaskItem> tasks;
    for (const QVariant &assignees : taskAssignees) {
        TaskItem task;
        // Each task gets a fresh random id, because only its assignees matter for coverage.
        task.id = QUuid::createUuid();
        // A missing or null entry leaves the task without an assignee list, so it counts for
        // nobody. Each id is read as text into a QUuid, and text that Qt cannot parse becomes the
        // null QUuid.
        if (assignees.isValid() && !assignees.isNull()) {
            QList<QUuid> ids;
            for (const QVariant &id : assignees.toList())
                ids.append(QUuid(id.toString()));
            task.assigneeIds = ids;
        }
        tasks.append(task);
    }
    setRoster(makeBulkAssignRoster(std::move(roster), tasks));
}

void MacBulkAssignRosterModel::choose(const QString &personId)
{
    // An id without a row gives -1, and the click is ignored.
    const int at = rowOf(QUuid(personId));
    if (at < 0)
        return;
    // unassigns is true only for people on all of the selected tasks, so only their clicks ask for
    // removal.
    if (rows().at(at).unassigns)
        emit unassignRequested(personId);
    else
        emit assignRequested(personId);
}
