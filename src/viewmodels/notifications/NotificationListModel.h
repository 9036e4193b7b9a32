#pragma once

#include "models/Profile.h"
#include "platform/foundation/CalendarContext.h"
#include "viewmodels/common/DividedListModel.h"
#include "viewmodels/notifications/NotificationListRow.h"

#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

class RelativeTimeFormatter;

// Notifications as a list shows them, newest first, changed by id: a read mark redraws its row,
// an arrival inserts one, and a page keeps its delegates and scroll place. The sender of a row is
// read from the people directory when the row is drawn, and its age from the calendar's clock.
// GUI thread.
class NotificationListModel : public DividedListModel<NotificationListRow, QUuid> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        notificationIdRole = Qt::UserRole + 1,
        messageRole,
        isUnreadRole,
        hasTaskRole,
        canOpenRole,
        openTooltipRole,
        hasProjectRole,
        projectNameRole,
        projectIconRole,
        relativeTimeRole,
        timeTooltipRole,
        hasActorRole,
        actorNameRole,
        actorEmailRole,
        actorAvatarRole,
        isLastRole,
    };
    Q_ENUM(Role)

    NotificationListModel(CalendarContext calendar, std::shared_ptr<const RelativeTimeFormatter> relativeTime,
                          QObject *parent = nullptr);

    void setActorProvider(std::function<std::optional<Profile>(const AppNotification &)> provider);
    int count() const { return rowCount(); }
    void setRows(const QList<NotificationListRow> &rows);
    // The row at `index` takes a new value of the same notification; redrawn only when it differs.
    void setRow(int index, const NotificationListRow &row);
    // The senders' names and pictures may have changed: every row redraws them.
    void actorsChanged();

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QUuid keyOf(const NotificationListRow &row) const override { return row.notification.id; }

private:
    CalendarContext m_calendar;
    std::shared_ptr<const RelativeTimeFormatter> m_relativeTime;
    std::function<std::optional<Profile>(const AppNotification &)> m_actor;
};
