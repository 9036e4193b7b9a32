#pragma once

#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "support/QtTestApp.h"

#include <memory>

// A backend client that is never asked anything: the directory needs one to exist, while these
// tests feed it through its profile source. Also makes the test program's application.
inline std::unique_ptr<zelvor::backend::BackendClient> offlineClient()
{
    ensureQtApp();
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:9"));
    return std::make_unique<zelvor::backend::BackendClient>(
        zelvor::backend::BackendClient::Endpoints{nowhere, QByteArray("offline"), nowhere},
        zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>());
}
