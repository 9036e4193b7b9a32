#pragma once

#include <QCoro/QCoroTask>

// What the application delegate asks of the push service at launch and on every activation.
class MacPushRegistration {
public:
    // The platform's raw values: 0 not determined, 1 denied, 2 authorised, 3 provisional, 4 ephemeral.
    enum Status { notDetermined = 0, denied = 1, authorized = 2, provisional = 3, ephemeral = 4 };

    virtual ~MacPushRegistration() = default;
    virtual QCoro::Task<> refreshAuthorizationStatus() = 0;
    virtual int authorizationStatus() const = 0;
    // Registers this installation only while somebody is signed in.
    virtual void registerForRemoteNotificationsIfSignedIn() = 0;
};
