#pragma once

#include "models/Profile.h"

#include <QtCore/QString>

#include <optional>

// The name under which a person is listed and the letters that stand for them without a photo.
namespace profile_names {

// The trimmed name, else the trimmed e-mail, else "Unnamed"; never empty.
QString displayName(const std::optional<QString> &name, const std::optional<QString> &email);
// The first characters of the first two parts of the name (else of the e-mail as stored),
// split at spaces, full stops and "@", upper-cased; "?" when there are none.
QString initials(const std::optional<QString> &name, const std::optional<QString> &email);

inline QString displayName(const Profile &profile)
{
    return displayName(profile.name, profile.email);
}
inline QString initials(const Profile &profile)
{
    return initials(profile.name, profile.email);
}

} // namespace profile_names
