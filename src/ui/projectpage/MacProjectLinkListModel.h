#pragma once

#include "models/Project.h"
#include "ui/projectpage/MacProjectLinkRow.h"
#include "viewmodels/common/KeyedListModel.h"

// The links card's rows for its list: the older website and media fields when they hold more
// than white space, then the stored links in stored order. Links are written by other members,
// so only addresses the desktop may open become links. GUI thread.
class MacProjectLinkListModel final : public KeyedListModel<MacProjectLinkRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        rowIdRole = Qt::UserRole + 1,
        sourceRole,
        indexRole,
        urlTextRole,
        titleRole,
        openableUrlRole,
        isOpenableRole,
    };
    Q_ENUM(Role)

    explicit MacProjectLinkListModel(QObject *parent) : KeyedListModel(parent) { }

    static QList<MacProjectLinkRow> rowsOf(const Project &project);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }
    void setProject(const Project &project);

signals:
    void countChanged();

protected:
    QString keyOf(const MacProjectLinkRow &row) const override { return row.id; }
};
