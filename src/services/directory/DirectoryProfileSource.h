#pragma once

#include "models/Profile.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

// The reads and the one write of "profiles" that the people directory needs. Failures are
// thrown as the backend client's errors.
class DirectoryProfileSource {
public:
    virtual ~DirectoryProfileSource() = default;

    // Exactly one visible row, else a failure.
    virtual QCoro::Task<Profile> fetchProfile(QUuid id) = 0;
    // The visible rows of the ids, in the backend's order; no request for no ids.
    virtual QCoro::Task<QList<Profile>> fetchProfiles(QList<QUuid> ids) = 0;
    // The organisation's active members, in the backend's order.
    virtual QCoro::Task<QList<Profile>> fetchOrganizationMembers(QString organizationName) = 0;
    // Active managers of any of the organisations, by name; no request for no names.
    virtual QCoro::Task<QList<Profile>> fetchProjectManagers(QList<QString> organizationNames) = 0;
    // The row as stored after the write.
    virtual QCoro::Task<Profile> updateTimezone(QUuid id, QString timezone) = 0;
};
