#pragma once

#include <QString>

// The signed-in caller of a web api endpoint with the parts of their profile the endpoints
// decide by.
struct ApiUser {
    QString id; // lower-case UUID text from the token's "sub"
    QString name;
    QString email;
    QString organizationName; // empty when the caller is in no organisation
    QString role;             // "pm", "member" or empty
    QString status;           // "active", "pending", "expired" or empty (counts as active)

    bool isActive() const { return status.isEmpty() || status == QLatin1String("active"); }
    bool isManager() const { return !organizationName.isEmpty() && role == QLatin1String("pm") && isActive(); }
    QString displayName() const
    {
        return !name.trimmed().isEmpty() ? name.trimmed() : (!email.isEmpty() ? email : QStringLiteral("Someone"));
    }
};
