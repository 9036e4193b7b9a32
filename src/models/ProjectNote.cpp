/*
 * Reads, writes and hashes one project note. Both id and content are required in JSON, and both go
 * into the hash, so equal notes hash alike.
 */
#include "models/ProjectNote.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

ProjectNote ProjectNote::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    ProjectNote note;
    note.id = r.required<QUuid>("id");
    note.content = r.required<QString>("content");
    return note;
}

Json ProjectNote::toJson(TimestampFormat format) const
{
    // The 2 equals the two keys chained on the same line.
    JsonObjectWriter w(format, 2);
    w.required("id", id).required("content", content);
    return std::move(w).finish();
}

size_t qHash(const ProjectNote &note, size_t seed)
{
    return HashBuilder(seed).add(note.id).add(note.content).result();
}
