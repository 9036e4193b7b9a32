#pragma once

#include <QCoro/QCoroTask>

#include <QUuid>

// What the authentication service hands to the push notification service: every change of the
// signed-in account, and the release of the device token before a sign-out.
class AuthPushHandler {
public:
    virtual ~AuthPushHandler() = default;
    virtual QCoro::Task<void> handleSignedIn(QUuid userId) = 0;
    virtual QCoro::Task<void> handleSignedOut() = 0;
    // Throws when the device token could not be released.
    virtual QCoro::Task<void> releaseDeviceToken(QUuid userId) = 0;
};
