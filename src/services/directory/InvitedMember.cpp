/*
 * Decodes an invited member from backend JSON and hashes it in line with its defaulted equality.
 */
#include "services/directory/InvitedMember.h"

#include "platform/foundation/JsonObjectReader.h"
#include <QtCore/QHashFunctions>

InvitedMember InvitedMember::fromJson(const JsonView &json)
{
    const JsonObjectReader r(json, TimestampFormat::backendText);
    return {r.required<QUuid>("id"), r.optional<QString>("name")};
}

size_t qHash(const InvitedMember &member, size_t seed)
{
    // has_value is hashed too, so a missing name and an empty name hash apart, as equality tells
    // them apart.
    return qHashMulti(seed, member.id, member.name.value_or(QString()), member.name.has_value());
}
