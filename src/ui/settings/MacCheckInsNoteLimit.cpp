/*
 * Counts and trims the note by Qt's grapheme boundaries, so the counter and the cut agree on what
 * one character is.
 */
#include "ui/settings/MacCheckInsNoteLimit.h"

#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

int MacCheckInsNoteLimit::count(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int clusters = 0;
    while (finder.toNextBoundary() > 0)
        ++clusters;
    return clusters;
}

QString MacCheckInsNoteLimit::counterText(const QString &text)
{
    return QString::number(count(text)) + u'/' + QString::number(maximum);
}

MacCheckInsNoteLimit::Cut MacCheckInsNoteLimit::cut(const QString &text, int cursor, bool composing)
{
    if (composing)
        return {text, cursor};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int clusters = 0;
    qsizetype end = 0;
    // Stops at the end of the 2000th cluster; text that runs out first is within the limit and
    // comes back unchanged.
    while (clusters < maximum) {
        const qsizetype next = finder.toNextBoundary();
        if (next <= 0)
            return {text, cursor};
        end = next;
        ++clusters;
    }
    if (end >= text.size())
        return {text, cursor};
    // A cursor past the cut moves to the new end; one before it stays.
    return {text.left(end), static_cast<int>(std::min<qsizetype>(cursor, end))};
}
