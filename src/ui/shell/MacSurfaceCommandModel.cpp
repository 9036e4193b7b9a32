/*
 * Exposes the visible surfaces to QML as a flat list with id, title and position-based shortcut
 * roles. setSurfaces turns the stored list into the new one by single-row removals and insertions,
 * so views keep the delegates of surfaces present in both lists. It then refreshes every shortcut.
 */
#include "ui/shell/MacSurfaceCommandModel.h"

MacSurfaceCommandModel::MacSurfaceCommandModel(QObject *parent) : QAbstractListModel(parent)
{
}

int MacSurfaceCommandModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_surfaces.size());
}

QVariant MacSurfaceCommandModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MacSurface &surface = m_surfaces.at(index.row());
    switch (role) {
    case SurfaceIdRole:
        return surface.id();
    case TitleRole:
        return surface.title();
    case ShortcutRole:
        return shortcutForIndex(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> MacSurfaceCommandModel::roleNames() const
{
    return {{SurfaceIdRole, "surfaceId"}, {TitleRole, "title"}, {ShortcutRole, "shortcut"}};
}

QString MacSurfaceCommandModel::shortcutForIndex(int index)
{
    // Example: index 0 gives "Ctrl+1" and index 8 gives "Ctrl+9"; 9 and above, or negatives, give
    // an empty string.
    if (index < 0 || index > 8)
        return {};
    return QStringLiteral("Ctrl+") + QString::number(index + 1);
}

void MacSurfaceCommandModel::setSurfaces(const QList<MacSurface> &surfaces)
{
    // Both lists keep the sidebar order, so one pass removes the hidden rows and another inserts
    // the shown ones at their places.
    for (int row = int(m_surfaces.size()) - 1; row >= 0; --row) {
        if (surfaces.contains(m_surfaces.at(row)))
            continue;
        beginRemoveRows({}, row, row);
        m_surfaces.removeAt(row);
        endRemoveRows();
    }
    for (int row = 0; row < surfaces.size(); ++row) {
        // Example: old A, B, C and new A, C, D. B is removed, rows 0 and 1 then match, and D is
        // inserted at 2. This relies on the kept rows being in the new list's order.
        if (row < m_surfaces.size() && m_surfaces.at(row) == surfaces.at(row))
            continue;
        beginInsertRows({}, row, row);
        m_surfaces.insert(row, surfaces.at(row));
        endInsertRows();
    }
    // Positions moved, and shortcuts follow positions.
    if (!m_surfaces.isEmpty())
        emit dataChanged(index(0), index(int(m_surfaces.size()) - 1), {ShortcutRole});
}

#include "moc_MacSurfaceCommandModel.cpp"
