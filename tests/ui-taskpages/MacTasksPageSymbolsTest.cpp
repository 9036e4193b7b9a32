#include "design/SymbolTable.h"
#include "ui/taskpages/MacTasksPageTexts.h"

#include <gtest/gtest.h>

namespace {

// A symbol name without a glyph draws nothing: every one a task page sets from C++ (its select
// button, each filter's sidebar, empty and error states, the week headings) has one.
TEST(MacTasksPageSymbols, EverySymbolAPageSetsHasAGlyph)
{
    using T = MacTasksPageTexts;
    QStringList symbols{T::selectButtonSymbol(false), T::selectButtonSymbol(true), T::emptyState(std::nullopt).symbol,
                        T::errorState(std::nullopt, QString()).symbol};
    for (const SmartFilter &filter : SmartFilter::all())
        symbols << filter.symbolName() << T::emptyState(filter).symbol << T::errorState(filter, QString()).symbol;
    for (const auto bucket : {ThisWeekTaskBucket::today, ThisWeekTaskBucket::tomorrow, ThisWeekTaskBucket::thisWeek,
                              ThisWeekTaskBucket::nextWeek, ThisWeekTaskBucket::completedThisWeek})
        symbols << T::weekHeading(bucket).symbol;

    for (const QString &symbol : symbols)
        EXPECT_TRUE(symbol_table::glyph(symbol)) << symbol.toStdString();
}

} // namespace
