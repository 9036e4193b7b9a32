/*
 * Classifies the backend's rename error code by exact match against a fixed table and gives each
 * kind the sentence the settings page shows. The code string is kept as received alongside the
 * kind, so an unrecognised code is still available after it is classified as other.
 */
#include "services/workspace/OrganizationRenameRefusal.h"

#include <array>
#include <utility>

namespace {

using Kind = OrganizationRenameRefusal::Kind;

// Codes must match in case and spelling; any code missing from this table, the empty one included,
// becomes Kind::other.
constexpr std::array<std::pair<const char *, Kind>, 9> knownCodes{{
    {"not_authenticated", Kind::notAuthenticated},
    {"no_organization", Kind::noOrganization},
    {"not_your_organization", Kind::notYourOrganization},
    {"organization_not_found", Kind::organizationNotFound},
    {"not_owner", Kind::notOwner},
    {"name_empty", Kind::nameEmpty},
    {"name_too_long", Kind::nameTooLong},
    {"name_not_addressable", Kind::nameNotAddressable},
    {"name_taken", Kind::nameTaken},
}};

Kind kindOf(const QString &code)
{
    // The scan returns the first matching entry in table order.
    for (const auto &[text, kind] : knownCodes) {
        if (code == QLatin1String(text))
            return kind;
    }
    return Kind::other;
}

} // namespace

OrganizationRenameRefusal::OrganizationRenameRefusal(const QString &code) : m_kind(kindOf(code)), m_code(code)
{
}

QString OrganizationRenameRefusal::message() const
{
    switch (m_kind) {
    case Kind::notAuthenticated:
        return QStringLiteral("Your session expired. Sign in again to rename this organization.");
    case Kind::noOrganization:
        return QStringLiteral("You are not in an organization, so there is nothing to rename.");
    case Kind::notYourOrganization:
    // These two kinds share one sentence that asks the user to reopen Settings and retry.
    case Kind::organizationNotFound:
        return QStringLiteral("This organization changed while you were editing. Close Settings, open it again, "
                              "and try once more.");
    case Kind::notOwner:
        return QStringLiteral("Only the person who created this organization can rename it.");
    case Kind::nameEmpty:
        return QStringLiteral("Enter a name first.");
    case Kind::nameTooLong:
        return QStringLiteral("That name is too long. Keep it to 100 characters or fewer.");
    case Kind::nameNotAddressable:
        return QStringLiteral("The name needs at least one letter or number in it.");
    case Kind::nameTaken:
        return QStringLiteral("That name is already taken. Try a different one.");
    // Kind::other, like any value outside the enum, leaves the switch and gets the generic
    // sentence below.
    case Kind::other:
        break;
    }
    return QStringLiteral("Could not rename this organization. Please try again.");
}
