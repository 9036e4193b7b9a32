/*
 * Reads, writes and hashes one entry of a project's links list. url is required and title is
 * optional on both paths, and the hash covers both fields, just as operator== compares them.
 */
#include "models/LinkEntry.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

LinkEntry LinkEntry::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    LinkEntry link;
    link.url = r.required<QString>("url");
    link.title = r.optional<QString>("title");
    return link;
}

Json LinkEntry::toJson(TimestampFormat format) const
{
    // The 2 counts the two keys chained on the same line.
    JsonObjectWriter w(format, 2);
    w.required("url", url).optional("title", title);
    return std::move(w).finish();
}

size_t qHash(const LinkEntry &link, size_t seed)
{
    return HashBuilder(seed).add(link.url).add(link.title).result();
}
