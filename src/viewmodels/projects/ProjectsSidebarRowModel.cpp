/*
 * Exposes ProjectsSidebarRow values to QML through the named roles, one value per role. New row
 * lists are applied through KeyedListModel::replaceRows, which matches old and new rows by the key
 * that keyOf returns.
 */
#include "viewmodels/projects/ProjectsSidebarRowModel.h"

ProjectsSidebarRowModel::ProjectsSidebarRowModel(QObject *parent) : KeyedListModel(parent)
{
}

QVariant ProjectsSidebarRowModel::data(const QModelIndex &index, int role) const
{
    // An index that rowAt cannot resolve reads as an empty QVariant for every role.
    const ProjectsSidebarRow *found = rowAt(index);
    if (!found)
        return {};
    const ProjectsSidebarRow &row = *found;
    // On a heading row, project is null, so the project-only roles read as empty strings.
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
        // The id is upper-case and without braces, the same form as
        // ProjectsViewModel::pendingProjectIdText, so QML can compare the two directly.
        return project ? project->id.toString(QUuid::WithoutBraces).toUpper() : QString();
    case nameRole:
        return project ? project->name : QString();
    case iconRole:
        // A missing icon or colour becomes an empty string, so QML always gets a string for these
        // roles.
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

void ProjectsSidebarRowModel::setRows(const QList<ProjectsSidebarRow> &next)
{
    if (replaceRows(next))
        emit countChanged();
}

#include "moc_ProjectsSidebarRowModel.cpp"
