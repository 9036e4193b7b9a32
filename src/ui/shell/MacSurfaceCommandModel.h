#pragma once

#include "ui/shell/MacSurface.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

// The View menu's surface items: one per visible sidebar surface in sidebar order, the first nine
// with Ctrl+1 to Ctrl+9. Shortcuts follow positions, so hiding a surface moves the later ones up.
class MacSurfaceCommandModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SurfaceIdRole = Qt::UserRole + 1, TitleRole, ShortcutRole };

    explicit MacSurfaceCommandModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Moves the rows to the surfaces given, removing and inserting by id.
    void setSurfaces(const QList<MacSurface> &surfaces);
    const QList<MacSurface> &surfaces() const { return m_surfaces; }
    // "Ctrl+1" to "Ctrl+9" for the first nine positions, empty after.
    static QString shortcutForIndex(int index);

private:
    QList<MacSurface> m_surfaces;
};
