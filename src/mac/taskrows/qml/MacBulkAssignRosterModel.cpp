/*
 * Exposes the bulk-assign roster to QML as a flat list model. setRoster turns a roster into rows
 * with mac_bulk_assign::rows and keeps the roster for the instructions text. showPeople builds a
 * roster from plain QML maps and lists, and choose turns a clicked person into an assign or
 * unassign request. Updates keep rows in place when the people are unchanged, so only changed rows
 * redraw.
 */
#include "mac/taskrows/qml/MacBulkAssignRosterModel.h"

#include "mac/taskrows/qml/QmlModelValues.h"

namespace {

// Maps the indicator to the string QML compares against. emptyBox, and any value not listed, falls
// through to "empty".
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

// Ids reach QML braceless and upper-case, and choose parses them back with QUuid, which reads hex
// in either case.
QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

MacBulkAssignRosterModel::MacBulkAssignRosterModel(QObject *parent) : QAbstractListModel(parent)
{
}

int MacBulkAssignRosterModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant MacBulkAssignRosterModel::data(const QModelIndex &index, int role) const
{
    // An out-of-range index or a child index yields an invalid QVariant instead of reaching at().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacBulkAssignRow &row = m_rows.at(index.row());
    switch (role) {
    case personIdRole:
        return idText(row.person.id);
    case nameRole:
        return row.name;
    case emailRole:
        // A missing email or avatar gives an invalid QVariant, which QML sees as undefined.
        return row.person.email ? QVariant(*row.person.email) : QVariant();
    case avatarRole:
        return row.person.avatar ? QVariant(*row.person.avatar) : QVariant();
    case captionRole:
        return row.caption;
    case indicatorRole:
        return indicatorName(row.indicator);
    case helpRole:
        return row.help;
    case unassignsRole:
        return row.unassigns;
    case isExternalRole:
        return row.isExternal;
    case startsExternalRole:
        // True only for the first row of an external run. For example, team, team, ext, ext gives
        // true at index 2 only, and an external row 0 is true.
        return row.isExternal && (index.row() == 0 || !m_rows.at(index.row() - 1).isExternal);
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

bool MacBulkAssignRosterModel::sameIdsInOrder(const QList<MacBulkAssignRow> &next) const
{
    // Rows match when ids and external membership are equal position by position; names, captions
    // and indicators may still differ.
    if (next.size() != m_rows.size())
        return false;
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (next.at(i).person.id != m_rows.at(i).person.id || next.at(i).isExternal != m_rows.at(i).isExternal)
            return false;
    }
    return true;
}

void MacBulkAssignRosterModel::setRoster(const MacBulkAssignRoster &roster)
{
    QList<MacBulkAssignRow> next = mac_bulk_assign::rows(roster);
    // Stored before any signal, so instructions() already reports the new task count when views
    // react.
    m_roster = roster;
    // If people were added, removed or reordered, per-row updates would not fit, so the else
    // branch resets the whole model.
    if (sameIdsInOrder(next)) {
        // The usual change after a click: the same people, new coverage. Only changed rows redraw.
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (next.at(i) == m_rows.at(i))
                continue;
            m_rows[i] = next.at(i);
            const QModelIndex at = index(static_cast<int>(i));
            emit dataChanged(at, at);
        }
    } else {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
    }
    // Emitted on every call, even when no row changed, so bindings on instructions re-read.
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
    // Each entry stands for one task with a fresh random id. A null or invalid entry leaves the
    // TaskItem default assignees, and unparsable id strings become the null QUuid.
    for (const QVariant &assignees : taskAssignees) {
        TaskItem task;
        task.id = QUuid::createUuid();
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
    // An id that matches no row does nothing. Otherwise the matching row's unassigns flag decides
    // which request is emitted, carrying the caller's own string.
    const QUuid id(personId);
    for (const MacBulkAssignRow &row : std::as_const(m_rows)) {
        if (row.person.id != id)
            continue;
        if (row.unassigns)
            emit unassignRequested(personId);
        else
            emit assignRequested(personId);
        return;
    }
}
