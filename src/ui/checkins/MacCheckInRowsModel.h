#pragma once

#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>

// One check-in as its row draws it: the author (name only on the first row of a group), the
// message, the follow-ups, the times and whether it offers deletion.
struct MacCheckInRowItem {
    QString checkInId;
    bool hasAuthor = false;
    QString authorName;
    QString authorEmail;
    QString authorAvatar;
    bool showsName = false;
    QString message;
    QString clockText;
    QString periodText;
    QString timeAccessibleName;
    QString timeTooltip;
    QString footerDate;
    bool canDelete = false;
    // Each follow-up as {id, time, message}, oldest first.
    QVariantList updates;

    friend bool operator==(const MacCheckInRowItem &, const MacCheckInRowItem &) = default;
};

// The viewed day's check-ins, group after group, keyed by check-in: a post, follow-up or
// deletion changes its own row. GUI thread.
class MacCheckInRowsModel : public KeyedListModel<MacCheckInRowItem> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        checkInIdRole = Qt::UserRole + 1,
        hasAuthorRole,
        authorNameRole,
        authorEmailRole,
        authorAvatarRole,
        showsNameRole,
        messageRole,
        clockTextRole,
        periodTextRole,
        timeAccessibleNameRole,
        timeTooltipRole,
        footerDateRole,
        canDeleteRole,
        updatesRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    int count() const { return rowCount(); }
    void setRows(const QList<MacCheckInRowItem> &rows);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const MacCheckInRowItem &row) const override { return row.checkInId; }
};
