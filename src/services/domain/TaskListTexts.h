#pragma once

#include "models/LinkEntry.h"
#include "models/Subtask.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The three lists a task keeps inside text columns of its own row. Other members of the
// workspace write these texts too, so readers never fail: malformed text reads as an empty list,
// and the next write from that list replaces it with a well-formed text.

// The checklist in "subtasks": a JSON array of subtasks. An absent, blank or malformed text
// (one bad entry is enough) reads as an empty checklist.
QList<Subtask> decodeSubtasks(const std::optional<QString> &text);

// The compact JSON array, optional keys left out, UUIDs in upper case; "[]" for no entries.
QString encodeSubtasks(const QList<Subtask> &subtasks);

// The notes in "notes", one per line: the non-blank lines, each with spaces and tabs removed at
// both ends, in order. Any line break (CR LF, CR, LF, VT, FF, NEL, U+2028, U+2029) separates
// notes; an absent or blank text has none.
QStringList noteLines(const std::optional<QString> &text);

// The links in "description". Two forms are read: a JSON array of objects with "url" and an
// optional "title" (chosen when the trimmed text begins with "["), and the older one address
// per line. Malformed JSON reads as no links, never as lines.
QList<LinkEntry> parseTaskLinks(const std::optional<QString> &text);

// Always the JSON form: "url" as stored, "title" trimmed and only when not blank; "[]" for none.
QString encodeTaskLinks(const QList<LinkEntry> &links);
