#pragma once

#include "ui/settings/MacInvitingOrganizationRow.h"
#include "ui/settings/MacSettingsListModel.h"

// The organisations that invited the user, keyed by name (an answer applies by name), changed
// row by row (never reset).
class MacInvitingOrganizationModel : public MacSettingsListModel<MacInvitingOrganizationRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        IsPendingRole,
        IsLastRole,
    };

    using MacSettingsListModel::MacSettingsListModel;

    int count() const { return rowCount(); }
    void setRows(const QList<MacInvitingOrganizationRow> &rows);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const MacInvitingOrganizationRow &row) const override { return row.name; }
};
