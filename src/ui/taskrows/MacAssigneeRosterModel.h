#pragma once

#include "ui/taskrows/MacAssigneeRosterRow.h"
#include "ui/taskrows/MacBulkAssignRoster.h"
#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QUuid>
#include <QtQml/qqmlregistration.h>

// The people of an assignee roster by person id, for the bulk assign popover and the task panel's
// assignee picker. New rows update the list row by row: a click changes only the marks of its
// person, and a person who joins or leaves adds or removes one row, so an open list keeps its
// delegates and scroll position. For the popover it also holds the roster of the picked tasks and
// turns a click into an assign or an unassign. GUI thread.
class MacAssigneeRosterModel : public KeyedListModel<MacAssigneeRosterRow, QUuid> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY countChanged)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY rosterChanged)
    Q_PROPERTY(QString instructions READ instructions NOTIFY rosterChanged)

public:
    enum Role {
        personIdRole = Qt::UserRole + 1,
        nameRole,
        emailRole,
        avatarRole,
        organizationRole,
        isSelectedRole,
        captionRole,
        indicatorRole, // "remove", "partial" or "empty"
        helpRole,
        unassignsRole,
        isExternalRole,
        startsExternalRole,
    };
    Q_ENUM(Role)

    explicit MacAssigneeRosterModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    bool isEmpty() const { return rowCount() == 0; }
    // The picker's people.
    void setRows(const QList<MacAssigneeRosterRow> &rows);

    // --- The bulk assign popover ---
    void setRoster(const MacBulkAssignRoster &roster);
    const MacBulkAssignRoster &roster() const { return m_roster; }
    int taskCount() const { return static_cast<int>(m_roster.taskCount); }
    QString instructions() const;
    // For QML without the page's C++: people as { team: [profile rows], external: [profile rows] }
    // and the selected tasks as lists of assignee ids, one list per task.
    Q_INVOKABLE void showPeople(const QVariantMap &people, const QVariantList &taskAssignees);
    // A click on the person's row: asks to take them off when they are on every selected task,
    // else to add them.
    Q_INVOKABLE void choose(const QString &personId);

signals:
    void countChanged();
    void rosterChanged();
    void assignRequested(const QString &personId);
    void unassignRequested(const QString &personId);

protected:
    QUuid keyOf(const MacAssigneeRosterRow &row) const override { return row.person.id; }

private:
    MacBulkAssignRoster m_roster;
};
