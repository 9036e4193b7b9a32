/*
 * Maps the rule's frequency word onto a RecurrenceStep through a fixed table, in which BIWEEKLY
 * becomes a 14-day step.
 */
#include "services/domain/RecurrenceStep.h"

#include <QtCore/QString>

std::optional<RecurrenceStep> recurrenceStep(QStringView rule)
{
    static constexpr QStringView marker = u"FREQ=";
    const qsizetype markerAt = rule.indexOf(marker, 0, Qt::CaseSensitive);
    if (markerAt < 0)
        return std::nullopt;

    const qsizetype wordStart = markerAt + marker.size();
    qsizetype wordEnd = wordStart;
    // Stops at the first non-letter, so in "FREQ=WEEKLY;INTERVAL=2" the word is "WEEKLY" and the
    // interval is never read.
    while (wordEnd < rule.size() && rule.at(wordEnd).isLetter())
        ++wordEnd;

    const QString word = rule.mid(wordStart, wordEnd - wordStart).toString().toUpper();
    if (word == u"DAILY")
        return RecurrenceStep{.days = 1};
    if (word == u"WEEKLY")
        return RecurrenceStep{.days = 7};
    if (word == u"BIWEEKLY")
        return RecurrenceStep{.days = 14};
    if (word == u"MONTHLY")
        return RecurrenceStep{.months = 1};
    if (word == u"YEARLY")
        return RecurrenceStep{.years = 1};
    // Any other word, such as HOURLY, gives no step.
    return std::nullopt;
}
