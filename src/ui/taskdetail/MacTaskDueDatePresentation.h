#pragma once

#include "models/TaskItem.h"
#include "models/TaskRecurrenceFrequency.h"
#include "platform/foundation/CalendarContext.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The texts and rules of the panel's due date chip and of the due date and repeat editor it
// opens. The editor writes nothing: the chip's pick rules below decide what a pick writes.
class MacTaskDueDatePresentation {
public:
    struct Chip {
        QString symbol;
        QString text;
        QString tooltip;
        bool hasDate = false;
        friend bool operator==(const Chip &, const Chip &) = default;
    };
    struct QuickTile {
        QString title;
        QString dateText;
        Timestamp date;
        bool isSelected = false;
        friend bool operator==(const QuickTile &, const QuickTile &) = default;
    };
    struct RepeatEntry {
        QString label;
        std::optional<TaskRecurrenceFrequency> frequency;
        friend bool operator==(const RepeatEntry &, const RepeatEntry &) = default;
    };

    // A completed occurrence of a recurring task keeps its schedule.
    static bool isScheduleLocked(const TaskItem &task);
    static Chip chip(const TaskItem &task, const CalendarContext &calendar);
    // "Dec 13", or "Jan 5, 2027" outside the current year.
    static QString dateText(Timestamp date, const CalendarContext &calendar);
    static QString repeatLabel(const std::optional<TaskRecurrenceFrequency> &frequency);

    // --- The editor ---
    static QString subtitle(const std::optional<Timestamp> &dueDate,
                            const std::optional<TaskRecurrenceFrequency> &frequency, const CalendarContext &calendar);
    static QuickTile todayTile(const std::optional<Timestamp> &dueDate, const CalendarContext &calendar);
    static QuickTile tomorrowTile(const std::optional<Timestamp> &dueDate, const CalendarContext &calendar);
    static QList<RepeatEntry> repeatEntries();
    static bool isRepeatMenuEnabled(const std::optional<Timestamp> &dueDate, bool isScheduleLocked);
    static bool showsClearDate(const std::optional<Timestamp> &dueDate, bool isScheduleLocked);
    static std::optional<QString> hint(const std::optional<Timestamp> &dueDate, bool isScheduleLocked);
    // The day the calendar first shows and selects: the due date, else today at noon.
    static Timestamp calendarAnchor(const std::optional<Timestamp> &dueDate, const CalendarContext &calendar);

    // --- What a pick writes; none when it would change nothing or touch a locked schedule ---
    static std::optional<Timestamp> datePickToWrite(const TaskItem &task, Timestamp picked,
                                                    const CalendarContext &calendar);
    static bool writesRecurrencePick(const TaskItem &task, const std::optional<TaskRecurrenceFrequency> &frequency);

private:
    static QuickTile tile(QString title, Timestamp date, const std::optional<Timestamp> &dueDate,
                          const CalendarContext &calendar);
};
