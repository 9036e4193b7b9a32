#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/RawValueTraits.h"
#include "platform/foundation/TimestampFormat.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// One row of "profiles": a person in an organisation, identified by `id` (the id the
// authentication service gives the user). Only `id` is required. The eighteen notification
// switches stay absent when the row does not carry them; where they become settings, an absent
// switch counts as on.
struct Profile {
    enum class Role { pm, member };
    enum class Status { active, pending, expired };

    QUuid id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> avatar; // the picture's address
    std::optional<Role> role;
    std::optional<QString> organizationName;
    std::optional<Status> status;
    std::optional<QString> timezone; // a time-zone identifier

    // Each category's main switch.
    std::optional<bool> prefComments;
    std::optional<bool> prefStatus;
    std::optional<bool> prefAssignments;
    std::optional<bool> prefProjects;
    std::optional<bool> prefTrackers;
    std::optional<bool> prefTaskDueDates;

    // E-mail delivery per category.
    std::optional<bool> emailComments;
    std::optional<bool> emailStatus;
    std::optional<bool> emailAssignments;
    std::optional<bool> emailProjects;
    std::optional<bool> emailTrackers;
    std::optional<bool> emailTaskDueDates;

    // Push delivery per category.
    std::optional<bool> pushComments;
    std::optional<bool> pushStatus;
    std::optional<bool> pushAssignments;
    std::optional<bool> pushProjects;
    std::optional<bool> pushTrackers;
    std::optional<bool> pushTaskDueDates;

    static Profile fromJson(const JsonView &json, TimestampFormat format = TimestampFormat::backendText);
    Json toJson(TimestampFormat format = TimestampFormat::backendText) const;

    friend bool operator==(const Profile &, const Profile &) = default;
};

template <>
struct RawValueTraits<Profile::Role> {
    static constexpr std::string_view typeName = "Profile.Role";
    static constexpr std::array<std::pair<Profile::Role, std::string_view>, 2> cases{{
        {Profile::Role::pm, "pm"},
        {Profile::Role::member, "member"},
    }};
};

template <>
struct RawValueTraits<Profile::Status> {
    static constexpr std::string_view typeName = "Profile.Status";
    static constexpr std::array<std::pair<Profile::Status, std::string_view>, 3> cases{{
        {Profile::Status::active, "active"},
        {Profile::Status::pending, "pending"},
        {Profile::Status::expired, "expired"},
    }};
};

size_t qHash(const Profile &profile, size_t seed = 0);
