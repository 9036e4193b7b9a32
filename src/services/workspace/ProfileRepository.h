#pragma once

#include "models/Profile.h"
#include "platform/async/CancellationToken.h"
#include "services/workspace/NotificationPreferenceColumn.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// Reads "profiles" and writes a profile's time zone, notification switches, photo and details.
// Empty lists of ids or organisations cost no request. GUI thread; no state beyond the shared client.
class ProfileRepository {
public:
    explicit ProfileRepository(zelvor::backend::BackendClient &client);

    // Fails unless the id names exactly one profile the user may see.
    QCoro::Task<Profile> fetchProfile(QUuid id, zelvor::async::CancellationToken token = {});
    // In the backend's order; ids are sent as given.
    QCoro::Task<QList<Profile>> fetchProfiles(QList<QUuid> ids);
    // Every member of any status, by name.
    QCoro::Task<QList<Profile>> fetchOrganizationProfiles(QString organizationName);
    // Active members only, unordered.
    QCoro::Task<QList<Profile>> fetchActiveMembers(QString organizationName);
    // Active managers of any of the organisations, by name.
    QCoro::Task<QList<Profile>> fetchProjectManagers(QList<QString> organizationNames);

    // Each returns the row as stored after the write.
    QCoro::Task<Profile> updateTimezone(QUuid id, QString timezone);
    QCoro::Task<Profile> updateNotificationPreference(QUuid id, NotificationPreferenceColumn column, bool isOn);
    QCoro::Task<Profile> updateAvatar(QUuid id, QString avatarUrl);
    // Both columns are always sent, as given.
    QCoro::Task<Profile> updateDetails(QUuid id, QString name, QString email);

    // The body of a preference write: one key, the column's name.
    static Json notificationPreferencePatch(const NotificationPreferenceColumn &column, bool isOn);

private:
    QCoro::Task<Profile> updateProfile(QUuid id, Json patch);

    zelvor::backend::BackendClient &m_client;
};
