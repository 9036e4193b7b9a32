/*
 * Declares the list model of the Team page's external collaborators on the shared settings list
 * base, keyed by id, with one role per field of the row plus a derived last-row flag and a count
 * for QML.
 */
#pragma once

#include "ui/settings/MacExternalMemberRow.h"
#include "ui/settings/MacSettingsListModel.h"

// The Team page's external collaborators, changed row by row (never reset).
class MacExternalMemberModel : public MacSettingsListModel<MacExternalMemberRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Roles start after Qt::UserRole so they never collide with Qt's own roles.
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        InitialRole,
        AvatarRole,
        OrganizationPillRole,
        ShowsAwaitingResponseRole,
        EmailRole,
        CanResendRole,
        IsBusyRole,
        RevokeHelpRole,
        RevokeTitleRole,
        IsLastRole,
    };

    using MacSettingsListModel::MacSettingsListModel;

    int count() const { return rowCount(); }
    void setRows(const QList<MacExternalMemberRow> &rows);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const MacExternalMemberRow &row) const override { return row.id; }
};
