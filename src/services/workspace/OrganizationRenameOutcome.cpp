/*
 * Turns the rename procedure's JSON answer into either a success carrying the stored name or a
 * refusal keyed by its error code.
 */
#include "services/workspace/OrganizationRenameOutcome.h"

#include "platform/foundation/JsonObjectReader.h"

OrganizationRenameOutcome OrganizationRenameOutcome::fromResponse(const JsonView &json)
{
    const JsonObjectReader r(json, TimestampFormat::backendText);
    const bool ok = r.required<bool>("ok");
    const std::optional<QString> name = r.optional<QString>("name");
    const std::optional<QString> error = r.optional<QString>("error");
    // An "ok" of true with an empty or absent name still ends as a refusal.
    if (ok && name && !name->isEmpty())
        return success(*name);
    return refused(OrganizationRenameRefusal(error.value_or(QString())));
}
