#pragma once

#include "ui/projectpage/MacMemberAvatarRow.h"
#include "viewmodels/common/KeyedListModel.h"

// People of the member avatar stack for a list: the visible members, the hidden members the
// overflow menu offers, or the candidates of the add popover, changed row by row by person id.
// GUI thread.
class MacMemberAvatarListModel final : public KeyedListModel<MacMemberAvatarRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        personIdRole = Qt::UserRole + 1,
        nameRole,
        emailRole,
        avatarRole,
        displayNameRole,
        hoverLabelRole,
        canRemoveRole,
        showsRemoveButtonRole,
        removeItemTextRole,
        removeButtonHelpRole,
        badgeRole,
    };
    Q_ENUM(Role)

    explicit MacMemberAvatarListModel(QObject *parent) : KeyedListModel(parent) { }

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }
    void setRows(const QList<MacMemberAvatarRow> &rows);

signals:
    void countChanged();

protected:
    QString keyOf(const MacMemberAvatarRow &row) const override { return row.id; }
};
