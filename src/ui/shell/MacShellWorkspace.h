#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"
#include "platform/foundation/Timestamp.h"
#include "store/MacNotificationTaskResolution.h"
#include "store/TaskStoreSnapshot.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <optional>

class CalendarContext;

// The workspace behind the shell: the store's snapshot and revisions, its refresh and its
// notification task lookup, the viewer's profile, and the day clock. GUI thread only.
class MacShellWorkspace : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual TaskStoreSnapshot snapshotForOwner(const QUuid &userId) const = 0;
    virtual QCoro::Task<> refreshWorkspace(QUuid userId, bool force) = 0;
    virtual QCoro::Task<MacNotificationTaskResolution>
    resolveNotificationTask(QUuid taskId, std::optional<QUuid> projectId, QUuid userId) = 0;
    virtual std::optional<Profile> currentUserProfile() const = 0;

    // Now as the day clock sees it, and the calendar days are taken in.
    virtual Timestamp now() const = 0;
    virtual const CalendarContext &calendar() const = 0;

signals:
    void revisionChanged();
    void startOfTodayChanged();
    void currentUserProfileChanged();
};
