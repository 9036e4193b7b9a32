/*
 * Builds the picker's flat list of rows. setSource regroups all projects, and each setter that
 * changes a value calls publish(). publish() filters the cached groups by the search text and
 * flattens them into rows that carry the group label, the first-in-group flag and the selection.
 * The rows go to replaceRows, and countChanged fires when it returns true.
 */
#include "design/MacProjectPickerModel.h"

#include "platform/foundation/UuidText.h"
#include "services/domain/ProjectPickerGrouping.h"

#include <QtCore/QSet>

#include <utility>

MacProjectPickerModel::MacProjectPickerModel(QObject *parent) : KeyedListModel<MacProjectPickerRow, QUuid>(parent)
{
}

void MacProjectPickerModel::setSource(Source source)
{
    if (source == m_source)
        return;
    m_source = std::move(source);
    // Grouping runs only when the source changes, so typing a search filters the cached groups
    // instead of regrouping every project.
    m_allGroups =
        makeProjectPickerGroups(m_source.projects, m_source.viewerOrganizationName, m_source.sections, QString(), false)
            .groups;
    publish();
}

void MacProjectPickerModel::setSearchText(const QString &searchText)
{
    if (searchText == m_searchText)
        return;
    m_searchText = searchText;
    publish();
}

void MacProjectPickerModel::setSelectedProjectId(const std::optional<QUuid> &projectId)
{
    if (projectId == m_selectedProjectId)
        return;
    m_selectedProjectId = projectId;
    publish();
}

void MacProjectPickerModel::publish()
{
    m_groups = filterProjectPickerGroups(m_allGroups, m_searchText);
    QList<MacProjectPickerRow> next;
    // A project listed twice in the source is offered once, where it first appears.
    QSet<QUuid> placed;
    for (const ProjectPickerGroup &group : std::as_const(m_groups)) {
        // The flag goes to the first row a group actually emits: if the group's first project was
        // already placed earlier, the next project carries it. std::exchange gives true once, then
        // false.
        bool first = true;
        for (const Project &project : group.projects) {
            if (placed.contains(project.id))
                continue;
            placed.insert(project.id);
            MacProjectPickerRow row;
            row.projectId = project.id;
            row.name = project.name;
            row.colorToken = project.color.value_or(QString());
            row.groupId = group.id;
            row.groupLabel = group.label;
            row.isExternalGroup = group.kind == ProjectPickerGroup::Kind::external;
            row.isFirstInGroup = std::exchange(first, false);
            // With no selection, the empty optional equals no project id, so no row is marked.
            row.isSelected = m_selectedProjectId == project.id;
            next.append(row);
        }
    }
    if (replaceRows(next))
        emit countChanged();
}

QVariant MacProjectPickerModel::data(const QModelIndex &index, int role) const
{
    const MacProjectPickerRow *row = rowAt(index);
    // A null row gives an empty variant for every role.
    if (!row)
        return {};
    switch (role) {
    case KeyRole:
        // QML receives the id as upper-case text.
        return UuidText::upper(row->projectId);
    case LabelRole:
        return row->name;
    case DotColorRole:
        return row->colorToken;
    case SectionRole:
        return row->groupLabel;
    case BadgeRole:
        // Rows in an external group carry the "EXT" badge; all other rows get an empty string.
        return row->isExternalGroup ? QStringLiteral("EXT") : QString();
    case IsFirstInSectionRole:
        return row->isFirstInGroup;
    case IsSelectedRole:
        return row->isSelected;
    case GroupIdRole:
        return row->groupId;
    default:
        return {};
    }
}

QHash<int, QByteArray> MacProjectPickerModel::roleNames() const
{
    return {
        {KeyRole, "key"},
        {LabelRole, "label"},
        {DotColorRole, "dotColor"},
        {SectionRole, "section"},
        {BadgeRole, "badge"},
        {IsFirstInSectionRole, "isFirstInSection"},
        {IsSelectedRole, "isSelected"},
        {GroupIdRole, "groupId"},
    };
}

#include "moc_MacProjectPickerModel.cpp"
