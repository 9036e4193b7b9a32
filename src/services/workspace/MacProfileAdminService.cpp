/*
 * Carries out the signed-in user's own profile edits. A photo upload writes the checked file to
 * the avatars bucket, then records its public address on the profile row through
 * ProfileRepository. Detail changes pass straight to that repository, which works on the same
 * backend client.
 */
#include "services/workspace/MacProfileAdminService.h"

#include "platform/backend/BackendClient.h"

#include <QtCore/QDateTime>

using zelvor::backend::StorageFileOptions;

MacProfileAdminService::MacProfileAdminService(zelvor::backend::BackendClient &client)
    : m_client(client), m_profiles(client)
{
}

QString MacProfileAdminService::avatarObjectPath(const QUuid &userId, const QString &extension)
{
    // Both parts are lower-cased, so one user and extension always map to one object path.
    return userId.toString(QUuid::WithoutBraces).toLower() + QStringLiteral("/avatar.") + extension.toLower();
}

QCoro::Task<Profile> MacProfileAdminService::uploadAvatar(QUuid userId, QString filePath)
{
    const MacAvatarFile file = MacAvatarFile::read(filePath);
    const QString path = avatarObjectPath(userId, file.extension);
    StorageFileOptions options;
    options.contentType = file.contentType;
    options.cacheControl = QStringLiteral("3600");
    // With upsert, a repeat upload to the same path replaces the stored object rather than being
    // refused.
    options.upsert = true;
    auto bucket = m_client.storage(QStringLiteral("avatars"));
    const QByteArray bytes = file.bytes;
    co_await bucket.upload(path, bytes, options);
    const QString address = bucket.publicUrl(path).toString(QUrl::FullyEncoded) + QStringLiteral("?v=")
        + QString::number(QDateTime::currentSecsSinceEpoch());
    co_return co_await m_profiles.updateAvatar(userId, address);
}

QCoro::Task<Profile> MacProfileAdminService::updateDetails(QUuid userId, QString name, QString email)
{
    co_return co_await m_profiles.updateDetails(userId, std::move(name), std::move(email));
}
