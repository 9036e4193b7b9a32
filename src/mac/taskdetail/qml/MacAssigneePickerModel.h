#pragma once

#include "mac/taskdetail/MacAssigneePickerRow.h"

#include <QtCore/QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The people of the panel's assignee picker. A toggle changes only the selection marks, so the
// rows are updated in place (the open picker keeps its scroll position); a different set of
// people replaces them. GUI thread.
class MacAssigneePickerModel : public QAbstractListModel {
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

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    void setRows(QList<MacAssigneePickerRow> rows);

signals:
    void countChanged();

private:
    bool samePeopleInOrder(const QList<MacAssigneePickerRow> &next) const;

    QList<MacAssigneePickerRow> m_rows;
};
