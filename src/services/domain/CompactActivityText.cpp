/*
 * Shortens activity text by grapheme clusters, so a cut never splits a combined character;
 * graphemeEnds finds the boundaries and compactActivityText places the ellipsis.
 */
#include "services/domain/CompactActivityText.h"

#include <QtCore/QList>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr QChar ellipsis(0x2026);

// The end offsets of the first `count` user-perceived characters of `text` (fewer when the text
// is shorter).
QList<qsizetype> graphemeEnds(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    QList<qsizetype> ends;
    while (ends.size() < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        ends.append(next);
    }
    return ends;
}

} // namespace

QString compactActivityText(const QString &text, int limit)
{
    const QString joined = text.simplified();
    if (joined.isEmpty())
        return QString(ellipsis);

    // A limit below 1 counts as 1.
    const int keep = std::max(limit, 1);
    // Asking for one end more than the limit shows whether the text is longer. For example, limit
    // 3 on "abcde" gives ends 1,2,3,4, so the cut is 2 and the result is "ab…".
    const QList<qsizetype> ends = graphemeEnds(joined, keep + 1);
    if (ends.size() <= keep)
        return joined;
    const qsizetype cut = keep > 1 ? ends.at(keep - 2) : 0;
    return joined.left(cut) + ellipsis;
}
