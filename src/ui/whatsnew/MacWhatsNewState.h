#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>

namespace zelvor::settings {
class UserDefaults;
}

// The What's New button and popover: whether there are release notes newer than the ones the
// user marked read (one setting for every account of this computer), the texts that follow from
// it, and the days of notes for the popover's list.
class MacWhatsNewState : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool hasUnread READ hasUnread NOTIFY readStateChanged)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY readStateChanged)
    Q_PROPERTY(QString footerTooltip READ footerTooltip NOTIFY readStateChanged)

public:
    static constexpr auto lastReadDateKey = "mac.whatsNew.lastReadDate";
    enum Role { DateRole = Qt::UserRole + 1, LabelRole, IsFirstRole, EntriesRole };

    explicit MacWhatsNewState(zelvor::settings::UserDefaults &defaults, QObject *parent = nullptr);

    bool hasUnread() const;
    QString buttonLabel() const;
    QString footerTooltip() const;
    // Marks every note read; only the footer button does this.
    Q_INVOKABLE void markAllRead();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void readStateChanged();

private:
    QString lastReadDate() const;

    zelvor::settings::UserDefaults &m_defaults;
};
