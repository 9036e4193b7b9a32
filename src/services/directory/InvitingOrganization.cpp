/*
 * Decodes an inviting organisation from backend JSON, with both fields required. It hashes both
 * fields, so equal values hash alike.
 */
#include "services/directory/InvitingOrganization.h"

#include "platform/foundation/JsonObjectReader.h"

#include <QtCore/QHashFunctions>

InvitingOrganization InvitingOrganization::fromJson(const JsonView &json)
{
    const JsonObjectReader r(json, TimestampFormat::backendText);
    return {r.required<QString>("organizationName"), r.required<QString>("status")};
}

size_t qHash(const InvitingOrganization &organization, size_t seed)
{
    return qHashMulti(seed, organization.organizationName, organization.status);
}
