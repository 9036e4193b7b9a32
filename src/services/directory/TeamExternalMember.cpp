/*
 * Decodes one external collaborator from a JSON object and hashes it in step with the defaulted
 * equality, so equal members always hash alike.
 */
#include "services/directory/TeamExternalMember.h"

#include "platform/foundation/JsonObjectReader.h"

#include <QtCore/QHashFunctions>

// Any of the five required keys missing makes the reader throw, and the status texts are kept
// exactly as sent.
TeamExternalMember TeamExternalMember::fromJson(const JsonView &json)
{
    const JsonObjectReader r(json, TimestampFormat::backendText);
    TeamExternalMember member;
    member.id = r.required<QUuid>("id");
    member.name = r.required<QString>("name");
    member.email = r.required<QString>("email");
    member.avatar = r.required<QString>("avatar");
    member.status = r.required<QString>("status");
    member.membershipStatus = r.optional<QString>("membershipStatus");
    member.organizationName = r.optional<QString>("organizationName");
    return member;
}

// Each optional's presence flag is hashed beside its value, so an absent membershipStatus and an
// empty present one hash differently, as == also tells them apart.
size_t qHash(const TeamExternalMember &member, size_t seed)
{
    return qHashMulti(seed, member.id, member.name, member.email, member.avatar, member.status,
                      member.membershipStatus.value_or(QString()), member.membershipStatus.has_value(),
                      member.organizationName.value_or(QString()), member.organizationName.has_value());
}
