#pragma once

#include "models/Profile.h"
#include "services/workspace/MacAvatarFile.h"
#include "services/workspace/ProfileRepository.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// The signed-in user's own profile changes from the Profile settings page: a new photo into
// the "avatars" bucket with the row pointed at it, and the display name and notification
// address. Straight to the backend under the user's session; the sign-in address never
// changes. Rejected files throw MacSettingsError before anything is sent; backend failures are
// thrown unchanged (an uploaded object stays when the row write fails). GUI thread.
class MacProfileAdminService {
public:
    explicit MacProfileAdminService(zelvor::backend::BackendClient &client);

    // Reads and checks the file, uploads exactly those bytes, then stores the object's public
    // address with "?v=<seconds>" so that the address changes with every upload.
    QCoro::Task<Profile> uploadAvatar(QUuid userId, QString filePath);
    QCoro::Task<Profile> updateDetails(QUuid userId, QString name, QString email);

    // "<lower-case user id>/avatar.<extension>".
    static QString avatarObjectPath(const QUuid &userId, const QString &extension);

private:
    zelvor::backend::BackendClient &m_client;
    ProfileRepository m_profiles;
};
