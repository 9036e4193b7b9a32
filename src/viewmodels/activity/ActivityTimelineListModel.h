#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "platform/foundation/CalendarContext.h"
#include "viewmodels/activity/ActivityTimelineItem.h"
#include "viewmodels/common/KeyedListModel.h"

#include <functional>
#include <memory>
#include <optional>

class RelativeTimeFormatter;

// The activity timeline as the Activity page lists it, newest first, changed by item id: a new
// event inserts its row and the rest keep their delegates. Each row's actor comes from the people
// directory and its project from the feed's lookups when the row is drawn. GUI thread.
class ActivityTimelineListModel : public KeyedListModel<ActivityTimelineItem, QString> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        itemIdRole = Qt::UserRole + 1,
        sentenceRole,
        isCheckInRole,
        checkInMessageRole,
        hasActorRole,
        actorNameRole,
        actorEmailRole,
        actorAvatarRole,
        metaLabelRole,
        hasProjectRole,
        projectIconRole,
        hasTimeRole,
        relativeTimeRole,
        timeTooltipRole,
        iconSymbolRole,
        iconTintRole,
        iconKeyRole,
    };
    Q_ENUM(Role)

    struct Lookups {
        std::function<std::optional<Profile>(const QUuid &)> actor;
        std::function<std::optional<Project>(const ActivityEvent &)> project;
    };

    ActivityTimelineListModel(CalendarContext calendar, std::shared_ptr<const RelativeTimeFormatter> relativeTime,
                              QObject *parent = nullptr);

    void setLookups(Lookups lookups) { m_lookups = std::move(lookups); }
    int count() const { return rowCount(); }
    void setItems(const QList<ActivityTimelineItem> &items);
    // Names, pictures or projects may read differently: every row redraws them.
    void lookupsChanged();
    // The rows about these tasks redraw the project they name.
    void lookupsChangedFor(const QSet<QUuid> &taskIds);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QString keyOf(const ActivityTimelineItem &item) const override { return item.id(); }

private:
    CalendarContext m_calendar;
    std::shared_ptr<const RelativeTimeFormatter> m_relativeTime;
    Lookups m_lookups;
};
