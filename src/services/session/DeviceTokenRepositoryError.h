#pragma once

#include <QString>
#include <stdexcept>

// A device-token request that failed; what() is the text shown to the user.
class DeviceTokenRepositoryError : public std::runtime_error {
public:
    enum class Kind { server, invalidResponse, missingBundleIdentifier, sessionChanged };

    static DeviceTokenRepositoryError server(const QString &message);
    static DeviceTokenRepositoryError invalidResponse();
    static DeviceTokenRepositoryError missingBundleIdentifier();
    static DeviceTokenRepositoryError sessionChanged();

    Kind kind() const { return m_kind; }

private:
    DeviceTokenRepositoryError(Kind kind, const QString &message);
    Kind m_kind;
};
