#include "services/workspace/CheckInsPageNoteResponse.h"

#include "platform/foundation/JsonObjectReader.h"

CheckInsPageNoteResponse CheckInsPageNoteResponse::fromJson(const Json &json)
{
    const JsonObjectReader r(json, TimestampFormat::backendText);
    return {r.required<bool>("ok"), r.required<QString>("note")};
}
