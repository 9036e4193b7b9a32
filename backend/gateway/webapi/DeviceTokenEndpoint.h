#pragma once

#include "HttpReply.h"

class WebApiRequest;

// "api/device-token": POST claims a device's push token for the caller (a device belongs to
// the account that signed in on it last), DELETE releases the caller's claim.
class DeviceTokenEndpoint {
public:
    static HttpReply registerToken(const WebApiRequest &request);
    static HttpReply unregisterToken(const WebApiRequest &request);

    // Push tokens are hexadecimal text of 32 to 512 characters and even length.
    static bool isValidToken(const QString &token);
};
