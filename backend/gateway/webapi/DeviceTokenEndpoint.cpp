/*
 * Checks device push tokens and stores or releases the caller's claim on them. Tokens are
 * lower-cased before checking and storing, so one token in any letter case maps to one row.
 * Registering upserts on the token, which moves a device to whichever account registered it last;
 * unregistering deletes only a row the caller holds.
 */
#include "DeviceTokenEndpoint.h"

#include "RoleTransaction.h"
#include "WebApiError.h"
#include "WebApiModule.h"
#include "WebApiRequest.h"

#include <QRegularExpression>

namespace {

QString tokenOf(const QJsonObject &body)
{
    // requireString caps the length at 512 first; lower-casing here makes tokens that differ only
    // in letter case the same key.
    const QString token = WebApiRequest::requireString(body, "token", 512).toLower();
    if (!DeviceTokenEndpoint::isValidToken(token))
        throw WebApiError(400, QStringLiteral("\"token\" must be a device token in hexadecimal."));
    return token;
}

} // namespace

bool DeviceTokenEndpoint::isValidToken(const QString &token)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    // Each byte is two hex digits, so the length must be even: 64 characters pass, while 31 or 33
    // fail, and so do 32 characters containing a "g".
    return token.size() >= 32 && token.size() <= 512 && token.size() % 2 == 0 && hex.match(token).hasMatch();
}

HttpReply DeviceTokenEndpoint::registerToken(const WebApiRequest &request)
{
    const QJsonObject body = request.body();
    const QString token = tokenOf(body);
    const QString platform = WebApiRequest::requireString(body, "platform", 32);
    const QString bundleId = WebApiRequest::requireString(body, "bundleId", 255);
    const QString environment = WebApiRequest::requireString(body, "environment", 32);
    const auto appVersion = WebApiRequest::optionalString(body, "appVersion", 64);
    const auto deviceName = WebApiRequest::optionalString(body, "deviceName", 255);

    RoleTransaction tx(request.adminDatabase());
    // On a conflict every column but the token is overwritten, user_id included, so a token held
    // by another account becomes the caller's; a missing app version or device name is stored as
    // null.
    tx.exec(
        QStringLiteral("insert into webapi.device_tokens (token, user_id, platform, bundle_id, app_version, "
                       "device_name, environment) "
                       "values (?, ?::uuid, ?, ?, ?, ?, ?) "
                       "on conflict (token) do update set user_id = excluded.user_id, platform = excluded.platform, "
                       "bundle_id = excluded.bundle_id, app_version = excluded.app_version, "
                       "device_name = excluded.device_name, environment = excluded.environment, updated_at = now()"),
        {token, request.user().id, platform, bundleId, WebApiRequest::nullable(appVersion),
         WebApiRequest::nullable(deviceName), environment});
    tx.commit();
    return WebApiModule::ok({{"ok", true}});
}

HttpReply DeviceTokenEndpoint::unregisterToken(const WebApiRequest &request)
{
    const QString token = tokenOf(request.body());
    RoleTransaction tx(request.adminDatabase());
    // Only the caller's own claim goes: a token another account claimed since stays theirs.
    QSqlQuery q = tx.exec(QStringLiteral("delete from webapi.device_tokens where token = ? and user_id = ?::uuid"),
                          {token, request.user().id});
    // Zero when the token is unknown or held by another account; the reply is still ok, and only
    // this count shows which case it was.
    const int removed = q.numRowsAffected();
    tx.commit();
    return WebApiModule::ok({{"ok", true}, {"removed", removed}});
}
