#pragma once

#include <QtCore/QDate>
#include <QtCore/QStringView>

#include <optional>

// The calendar step between two occurrences of a repeating calendar item: exactly one of
// days, months or years is set. It carries no calendar or time zone; callers add it with
// calendar arithmetic (a month step keeps the day of month where it can).
struct RecurrenceStep {
    int days = 0;
    int months = 0;
    int years = 0;

    QDate addTo(QDate date) const { return date.addYears(years).addMonths(months).addDays(days); }

    bool operator==(const RecurrenceStep &) const = default;
};

// Reads the frequency word after the first "FREQ=" of a recurrence rule. The marker is matched
// exactly (case-sensitive); the word is the run of letters that follows it, compared in upper
// case. No marker, an empty run or an unknown word gives no step.
std::optional<RecurrenceStep> recurrenceStep(QStringView rule);
