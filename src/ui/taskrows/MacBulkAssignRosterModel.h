#pragma once

#include "ui/taskrows/MacBulkAssignRow.h"
#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QUuid>
#include <QtQml/qqmlregistration.h>

// The rows of the bulk assign popover: the own organisation's people, then the external ones
// (the first of them carries the "EXTERNAL" heading), each with its caption, indicator, help and
// what a click does. A new roster updates the rows by person id. GUI thread.
class MacBulkAssignRosterModel : public KeyedListModel<MacBulkAssignRow, QUuid> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int taskCount READ taskCount NOTIFY rosterChanged)
    Q_PROPERTY(QString instructions READ instructions NOTIFY rosterChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY rosterChanged)
    Q_PROPERTY(int count READ rowCountValue NOTIFY rosterChanged)

public:
    enum Role {
        personIdRole = Qt::UserRole + 1,
        nameRole,
        emailRole,
        avatarRole,
        captionRole,
        indicatorRole, // "remove", "partial" or "empty"
        helpRole,
        unassignsRole,
        isExternalRole,
        startsExternalRole,
    };
    Q_ENUM(Role)

    explicit MacBulkAssignRosterModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRoster(const MacBulkAssignRoster &roster);
    const MacBulkAssignRoster &roster() const { return m_roster; }
    int taskCount() const { return static_cast<int>(m_roster.taskCount); }
    QString instructions() const;
    bool isEmpty() const { return m_roster.people.isEmpty(); }
    int rowCountValue() const { return rowCount(); }

    // For QML without the page's C++: people as { team: [profile rows], external: [profile rows] }
    // and the selected tasks as lists of assignee ids, one list per task.
    Q_INVOKABLE void showPeople(const QVariantMap &people, const QVariantList &taskAssignees);
    // A click on the person's row: asks to take them off when they are on every selected task,
    // else to add them.
    Q_INVOKABLE void choose(const QString &personId);

signals:
    void rosterChanged();
    void assignRequested(const QString &personId);
    void unassignRequested(const QString &personId);

protected:
    QUuid keyOf(const MacBulkAssignRow &row) const override { return row.person.id; }

private:
    MacBulkAssignRoster m_roster;
};
