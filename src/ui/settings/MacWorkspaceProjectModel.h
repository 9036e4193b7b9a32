/*
 * Declares the list model behind one Workspace project card: roles for each row field, a count
 * property, and the row id as the key the base class uses to match rows between updates.
 */
#pragma once

#include "ui/settings/MacSettingsListModel.h"
#include "ui/settings/MacWorkspaceProjectRow.h"

// The rows of one of the Workspace page's project cards (active or archived), changed row by row.
class MacWorkspaceProjectModel : public MacSettingsListModel<MacWorkspaceProjectRow> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        // Roles start above Qt::UserRole, so they never clash with Qt's built-in roles.
        IdRole = Qt::UserRole + 1,
        NameRole,
        SummaryRole,
        IconRole,
        ColorRole,
        IsArchivedRole,
        IsBusyRole,
        ToggleLabelRole,
        ToggleHelpRole,
        DeleteHelpRole,
        DeleteTitleRole,
        IsLastRole,
    };

    using MacSettingsListModel::MacSettingsListModel;

    // Exposed as a property so QML can bind to the count and hear countChanged.
    int count() const { return rowCount(); }
    void setRows(const QList<MacWorkspaceProjectRow> &rows);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    // Rows are matched across setRows calls by project id, so a row whose fields change is updated
    // rather than replaced.
    QString keyOf(const MacWorkspaceProjectRow &row) const override { return row.id; }
};
