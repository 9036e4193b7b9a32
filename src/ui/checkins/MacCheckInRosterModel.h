#pragma once

#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QString>

// One person of a roster: their name and picture and, on the checked-in roster, the time of
// their first check-in.
struct MacRosterChipItem {
    QString profileId;
    QString name;
    QString rawName;
    QString email;
    QString avatar;
    bool hasTime = false;
    QString timeText;

    friend bool operator==(const MacRosterChipItem &, const MacRosterChipItem &) = default;
};

// The people of one roster in its order, keyed by person. GUI thread.
class MacCheckInRosterModel : public KeyedListModel<MacRosterChipItem> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        profileIdRole = Qt::UserRole + 1,
        nameRole,
        rawNameRole,
        emailRole,
        avatarRole,
        hasTimeRole,
        timeTextRole,
    };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    int count() const { return rowCount(); }
    void setChips(const QList<MacRosterChipItem> &chips);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const MacRosterChipItem &chip) const override { return chip.profileId; }
};
