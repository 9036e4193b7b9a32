/*
 * Decodes the auth service's user object, requiring a UUID id and treating an empty email like a
 * missing one.
 */
#include "platform/backend/AuthUser.h"

#include "platform/foundation/JsonObjectReader.h"

namespace zelvor::backend {

AuthUser AuthUser::fromJson(const JsonView &json)
{
    const JsonObjectReader reader(json, TimestampFormat::backendText);
    AuthUser user;
    user.id = reader.required<QUuid>("id");
    user.email = reader.optional<QString>("email");
    if (user.email && user.email->isEmpty())
        user.email.reset();
    user.raw = json.toJson();
    return user;
}

} // namespace zelvor::backend
