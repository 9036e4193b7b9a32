#include "services/workspace/CheckInsPageNoteResponse.h"

#include "platform/foundation/JsonObjectReader.h"

// Decodes the note endpoint's answer; a missing "ok" or "note" key fails in the reader instead of
// taking a default.
CheckInsPageNoteResponse CheckInsPageNoteResponse::fromJson(const JsonView &json)
{
    const JsonObjectReader r(json, TimestampFormat::backendText);
    return {r.required<bool>("ok"), r.required<QString>("note")};
}
