/*
 * Declares the roster list model. The base template stores MacTeamRosterRow values and uses keyOf,
 * each row's id, as its identity. The Role values start at Qt::UserRole + 1 and are matched to QML
 * names in roleNames.
 */
#pragma once

#include "ui/settings/MacSettingsListModel.h"
#include "ui/settings/MacTeamRosterRow.h"

// The Team page's roster rows, changed row by row (never reset).
class MacTeamRosterModel : public MacSettingsListModel<MacTeamRosterRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        AvatarRole,
        EmailRole,
        EmailLineRole,
        IsSelfRole,
        StatusPillRole,
        StatusTintRole,
        CanResendRole,
        ShowsRoleMenuRole,
        RoleIndexRole,
        RoleTextRole,
        RoleIsManagerRole,
        CanRemoveRole,
        IsBusyRole,
        RemoveHelpRole,
        RemoveTitleRole,
        IsLastRole,
    };

    using MacSettingsListModel::MacSettingsListModel;

    // Mirrors rowCount as a property so QML can bind to it, refreshed through countChanged.
    int count() const { return rowCount(); }
    void setRows(const QList<MacTeamRosterRow> &rows);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    // Two rows with the same id count as the same row, so a changed row is updated in place rather
    // than removed and re-added.
    QString keyOf(const MacTeamRosterRow &row) const override { return row.id; }
};
