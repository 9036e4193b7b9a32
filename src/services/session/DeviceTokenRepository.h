#pragma once

#include "platform/backend/HttpRequestDescription.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <QString>
#include <QUuid>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// The web application's "api/device-token": POST claims this installation's device token for
// the signed-in account, DELETE withdraws it. Nothing is sent unless the backend session
// belongs to the account the caller acts for. GUI thread.
class DeviceTokenRepository {
public:
    static constexpr auto endpointPath = "api/device-token";

    struct Payload {
        QString token;
        QString platform;
        QString bundleId;
        std::optional<QString> appVersion;
        std::optional<QString> deviceName;
        QString environment;

        // Keys as listed; absent optionals are left out, never written as null.
        nlohmann::ordered_json toJson() const;
    };

    explicit DeviceTokenRepository(zelvor::backend::BackendClient &client);

    QCoro::Task<void> registerToken(QString token, QUuid expectedUserId);
    QCoro::Task<void> unregisterToken(QString token, QUuid expectedUserId);

    // The body for this installation ("platform" "linux", "environment" "production"). Throws
    // DeviceTokenRepositoryError (missingBundleIdentifier) when the application has no id.
    static Payload makePayload(const QString &token);
    static zelvor::backend::HttpRequestDescription makeRequest(const QUrl &webAppBaseUrl, const QByteArray &method,
                                                               const QString &accessToken, const Payload &payload);
    // The message of a refused request: the body's "error" text, else a fixed one.
    static QString errorMessage(const QByteArray &body);

private:
    QCoro::Task<void> send(Payload payload, QByteArray method, QUuid expectedUserId);

    zelvor::backend::BackendClient &m_client;
};
