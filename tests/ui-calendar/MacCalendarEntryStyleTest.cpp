/*
 * Checks the rules that style calendar entries. An event's colour is its own six-digit hex, else
 * its project's tint, else blue, and a task takes its project's tint. Only timed events show
 * times, and only a bar's starting row shows times and the accent. It also checks that each symbol
 * name the calendar uses has a glyph in the symbol table.
 */
#include "ui/calendar/MacCalendarEntryStyle.h"

#include "design/ProjectTint.h"
#include "design/SymbolTable.h"
#include "viewmodels-calendar/CalendarRows.h"

#include <gtest/gtest.h>

using namespace CalendarRows;
using namespace Qt::StringLiterals;

namespace {

// Builds a timed event with the given own colour. With withProject it belongs to project 1,
// coloured projectColor. Without it, the event has no project and projectColor is ignored.
CalendarEntry eventWith(std::optional<QString> color, std::optional<QString> projectColor, bool withProject = true)
{
    CalendarItem row = item(1, u"2026-03-05T09:00:00Z"_s);
    row.color = std::move(color);
    std::optional<Project> owner;
    if (withProject) {
        owner = project(1);
        owner->color = std::move(projectColor);
    }
    return CalendarEntry::forItem(row, owner);
}

TEST(CalendarEntryStyle, EventColourIsItsOwnHexElseItsProjectsElseBlue)
{
    // The expected own colour is the hex parsed after its surrounding spaces are trimmed.
    const QColor own(0x10, 0xB9, 0x81);
    const DynamicColor projectTint = projectTintColor(u"#F43F5E"_s);
    const QColor blue(0x3B, 0x82, 0xF6);
    struct Case {
        const char *name;
        CalendarEntry entry;
        QColor light;
    };
    // Only a six-digit hex counts as the event's own colour. A palette name, the three-digit short
    // form and an empty string all fall back to the project's tint.
    for (const Case &c : {Case{"ownWithSpaces", eventWith(u" #10b981 "_s, u"#F43F5E"_s), own},
                          Case{"paletteNameFallsBack", eventWith(u"violet"_s, u"#F43F5E"_s), projectTint.light},
                          Case{"threeDigitsFallBack", eventWith(u"#abc"_s, u"#F43F5E"_s), projectTint.light},
                          Case{"emptyFallsBack", eventWith(u""_s, u"#F43F5E"_s), projectTint.light},
                          Case{"noProjectIsBlue", eventWith(u"nope"_s, std::nullopt, false), blue}}) {
        const DynamicColor color = MacCalendarEntryStyle::calendarEntryColor(c.entry);
        EXPECT_EQ(color.light, c.light) << c.name;
        // A project tint carries its own dark variant, while any other colour gets one from
        // tintedForDarkMode. Comparing with the project tint's light value picks which of the two
        // the case expects.
        EXPECT_EQ(color.dark, c.light == projectTint.light ? projectTint.dark : tintedForDarkMode(c.light)) << c.name;
    }
    // A task follows its project, the accent when the project has no colour.
    EXPECT_EQ(MacCalendarEntryStyle::calendarEntryColor(taskEntry(1, Timestamp())), projectTintColor(std::nullopt));
}

TEST(CalendarEntryStyle, OnlyTimedEventsShowTimesAndOnlyStartsShowAccents)
{
    const CalendarEntry timedEvent = event(1, u"2026-03-05T09:00:00Z"_s);
    const CalendarEntry allDay = event(2, u"2026-03-05"_s, std::nullopt, std::nullopt, std::nullopt, true);
    const CalendarEntry task = taskEntry(1, Timestamp());
    // The second argument can turn times off. Even when it is true, all-day events and tasks never
    // show a time.
    EXPECT_TRUE(MacCalendarEntryStyle::chipShowsTime(timedEvent, true));
    EXPECT_FALSE(MacCalendarEntryStyle::chipShowsTime(timedEvent, false));
    EXPECT_FALSE(MacCalendarEntryStyle::chipShowsTime(allDay, true));
    EXPECT_FALSE(MacCalendarEntryStyle::chipShowsTime(task, true));
    EXPECT_EQ(MacCalendarEntryStyle::entrySymbol(task), u"checkmark.square"_s);
    EXPECT_EQ(MacCalendarEntryStyle::entrySymbol(timedEvent), u"calendar"_s);

    // This bar continues from an earlier row, so it shows neither time nor accent. Clearing that
    // flag makes this row its start, and both appear.
    MacCalendarSpan carried{{timedEvent, {}, {}, {}, {}}, 0, 2, true, false, 0};
    EXPECT_FALSE(MacCalendarEntryStyle::spanShowsTime(carried));
    EXPECT_FALSE(MacCalendarEntryStyle::spanShowsAccent(carried));
    carried.continuesBefore = false;
    EXPECT_TRUE(MacCalendarEntryStyle::spanShowsTime(carried));
    EXPECT_TRUE(MacCalendarEntryStyle::spanShowsAccent(carried));
}

// A symbol name without a glyph draws nothing: every name the calendar's C++ and its views set
// must be one the symbol table knows.
TEST(CalendarEntryStyle, EverySymbolOfTheCalendarHasAGlyph)
{
    QStringList symbols{MacCalendarEntryStyle::entrySymbol(event(1, u"x"_s)),
                        MacCalendarEntryStyle::entrySymbol(taskEntry(1, Timestamp()))};
    symbols << u"calendar.badge.exclamationmark"_s << u"chevron.left"_s << u"chevron.right"_s << u"plus"_s
            << u"arrow.clockwise"_s << u"xmark"_s << u"note.text"_s << u"folder"_s << u"person.2"_s << u"ellipsis"_s
            << u"checkmark"_s << u"building.2"_s;
    // The glyph lookup is tested as a boolean, and a failure streams the missing name.
    for (const QString &symbol : symbols)
        EXPECT_TRUE(symbol_table::glyph(symbol)) << symbol.toStdString();
}

} // namespace
