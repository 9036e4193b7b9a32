/*
 * Builds the bucketed anchors by storing each bucket's raw value as text. The hash combines kind,
 * id and bucket text, the same fields the defaulted equality compares.
 */
#include "ui/shell/MacListAnchor.h"

#include <QtCore/QHashFunctions>

namespace {

QString text(std::string_view raw)
{
    // The explicit size is needed because a string_view need not end in a null character.
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

} // namespace

MacListAnchor MacListAnchor::thisWeekProject(const QUuid &id, ThisWeekTaskBucket bucket)
{
    return {Kind::thisWeekProject, id, text(rawValue(bucket))};
}

MacListAnchor MacListAnchor::thisWeekTask(const QUuid &id, ThisWeekTaskBucket bucket)
{
    return {Kind::thisWeekTask, id, text(rawValue(bucket))};
}

MacListAnchor MacListAnchor::updatesTask(const QUuid &id, MacUpdatesBucket bucket)
{
    return {Kind::updatesTask, id, text(rawValue(bucket))};
}

size_t qHash(const MacListAnchor &anchor, size_t seed)
{
    return qHashMulti(seed, static_cast<int>(anchor.kind()), anchor.id(), anchor.bucket());
}
