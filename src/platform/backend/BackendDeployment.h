#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace zelvor::backend {

// The deployment's build-time constants: the backend project's URL, its publishable key and
// the web application's base URL. A build configured without a key (the local-backend
// default) reads "anon_key" from the local backend's settings.json: the folder in
// $ZELVOR_BACKEND_DIR, else the demo backend's folder of this source tree.
class BackendDeployment {
public:
    static QUrl projectUrl();
    static QByteArray publishableKey();
    static QUrl webAppBaseUrl();

    // The key of a local backend's settings file, or empty when it cannot be read.
    static QByteArray keyFromLocalSettings(const QString &settingsPath);
};

} // namespace zelvor::backend
