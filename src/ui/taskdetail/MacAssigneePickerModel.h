#pragma once

#include "ui/taskdetail/MacAssigneePickerRow.h"
#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QUuid>
#include <QtQml/qqmlregistration.h>

// The people of the panel's assignee picker, by person id. A toggle changes only the selection
// marks and a person who joins or leaves adds or removes one row, so the open picker keeps its
// delegates and scroll position. GUI thread.
class MacAssigneePickerModel : public KeyedListModel<MacAssigneePickerRow, QUuid> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the task detail panel")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        personIdRole = Qt::UserRole + 1,
        nameRole,
        emailRole,
        avatarRole,
        organizationRole,
        isSelectedRole,
        isExternalRole,
        startsExternalRole,
    };
    Q_ENUM(Role)

    explicit MacAssigneePickerModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    void setRows(const QList<MacAssigneePickerRow> &rows);

signals:
    void countChanged();

protected:
    QUuid keyOf(const MacAssigneePickerRow &row) const override { return row.person.id; }
};
