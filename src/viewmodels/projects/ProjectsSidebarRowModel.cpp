#include "viewmodels/projects/ProjectsSidebarRowModel.h"

#include <QtCore/QSet>

ProjectsSidebarRowModel::ProjectsSidebarRowModel(QObject *parent) : QAbstractListModel(parent)
{
}

int ProjectsSidebarRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ProjectsSidebarRowModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ProjectsSidebarRow &row = m_rows[index.row()];
    const Project *project = row.project ? &*row.project : nullptr;
    switch (role) {
    case keyRole:
        return row.key;
    case isHeadingRole:
        return row.isHeading();
    case groupIdRole:
        return row.groupId;
    case groupLabelRole:
        return row.groupLabel;
    case isExternalRole:
        return row.isExternal;
    case groupProjectCountRole:
        return row.groupProjectCount;
    case projectIdRole:
        return project ? project->id.toString(QUuid::WithoutBraces).toUpper() : QString();
    case nameRole:
        return project ? project->name : QString();
    case iconRole:
        return project ? project->icon.value_or(QString()) : QString();
    case colorRole:
        return project ? project->color.value_or(QString()) : QString();
    case activeTaskCountRole:
        return row.activeTaskCount;
    case overdueTaskCountRole:
        return row.overdueTaskCount;
    default:
        return {};
    }
}

QHash<int, QByteArray> ProjectsSidebarRowModel::roleNames() const
{
    return {
        {keyRole, "key"},
        {isHeadingRole, "isHeading"},
        {groupIdRole, "groupId"},
        {groupLabelRole, "groupLabel"},
        {isExternalRole, "isExternal"},
        {groupProjectCountRole, "groupProjectCount"},
        {projectIdRole, "projectId"},
        {nameRole, "name"},
        {iconRole, "icon"},
        {colorRole, "color"},
        {activeTaskCountRole, "activeTaskCount"},
        {overdueTaskCountRole, "overdueTaskCount"},
    };
}

void ProjectsSidebarRowModel::setRows(QList<ProjectsSidebarRow> next)
{
    const qsizetype before = m_rows.size();
    removeRowsMissingFrom(next);
    placeRows(next);
    if (m_rows.size() != before)
        emit countChanged();
}

void ProjectsSidebarRowModel::removeRowsMissingFrom(const QList<ProjectsSidebarRow> &next)
{
    QSet<QString> kept;
    kept.reserve(next.size());
    for (const ProjectsSidebarRow &row : next)
        kept.insert(row.key);
    int end = static_cast<int>(m_rows.size()) - 1;
    while (end >= 0) {
        if (kept.contains(m_rows[end].key)) {
            --end;
            continue;
        }
        int start = end;
        while (start > 0 && !kept.contains(m_rows[start - 1].key))
            --start;
        beginRemoveRows({}, start, end);
        m_rows.remove(start, end - start + 1);
        endRemoveRows();
        end = start - 1;
    }
}

// The sidebar holds tens of lines, so moving line by line never needs a reset.
void ProjectsSidebarRowModel::placeRows(const QList<ProjectsSidebarRow> &next)
{
    for (int i = 0; i < next.size(); ++i) {
        const ProjectsSidebarRow &wanted = next[i];
        if (i >= m_rows.size() || m_rows[i].key != wanted.key) {
            const int from = findFrom(i + 1, wanted.key);
            if (from < 0) {
                beginInsertRows({}, i, i);
                m_rows.insert(i, wanted);
                endInsertRows();
                continue;
            }
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
        }
        if (!(m_rows[i] == wanted)) {
            m_rows[i] = wanted;
            emit dataChanged(index(i), index(i));
        }
    }
}

int ProjectsSidebarRowModel::findFrom(int start, const QString &key) const
{
    for (int i = start; i < m_rows.size(); ++i) {
        if (m_rows[i].key == key)
            return i;
    }
    return -1;
}
