/*
 * Collects the symbol names that the task detail panel and the task rows set from C++ and checks
 * that each has a glyph in the symbol table. The names come from attachment kinds by MIME type,
 * both due-chip states, the star of starred and plain rows, and the bulk action bar's actions.
 * expectAllKnown fails at once on an empty list, so no source can pass by giving no names.
 */
#include "TaskDetailFixtures.h"
#include "design/SymbolTable.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "ui/taskdetail/MacTaskAttachmentPresentation.h"
#include "ui/taskdetail/MacTaskDueDatePresentation.h"
#include "ui/taskrows/MacBulkActionBarState.h"
#include "ui/taskrows/MacTaskRowPresentation.h"

#include <gtest/gtest.h>

using namespace taskdetail_fixtures;

namespace {

// A symbol name without a glyph draws nothing: every name the panel and the rows set from C++
// must be one the symbol table knows.
void expectAllKnown(const QStringList &symbols)
{
    // An empty list would let the loop below pass with no checks, so it stops the test.
    ASSERT_FALSE(symbols.isEmpty());
    for (const QString &symbol : symbols)
        EXPECT_TRUE(symbol_table::glyph(symbol)) << symbol.toStdString();
}

TEST(PanelAndRowSymbols, AttachmentKindsDueChipStarAndBulkBarAllHaveGlyphs)
{
    QStringList symbols;
    // Image, spreadsheet, archive, document, plain text and generic binary MIME types, so each
    // attachment kind's symbol is looked up.
    for (const char *mime : {"image/png", "text/csv", "application/vnd.ms-excel", "application/zip", "application/pdf",
                             "application/msword", "text/plain", "application/octet-stream"})
        symbols << MacTaskAttachmentPresentation::symbol(QString::fromLatin1(mime));

    const QString zone = QStringLiteral("America/New_York");
    const CalendarContext cal = calendar(zone, at(zone, {2026, 12, 12}, {9, 30}));
    // Row presentation needs a relative-time formatter with the same locale and zone as the
    // calendar.
    const RelativeTimeFormatter relativeTime(cal.locale(), cal.timeZone());
    TaskItem undated = task();
    TaskItem dated = task();
    dated.dueDate = at(zone, {2026, 12, 20}, {12, 0});
    symbols << MacTaskDueDatePresentation::chip(undated, cal).symbol
            << MacTaskDueDatePresentation::chip(dated, cal).symbol;

    TaskItem starred = task();
    starred.isPriority = true;
    TaskItem plain = task();
    plain.isPriority = false;
    // Both priority states, so the starred and the unstarred symbols are both checked.
    for (const TaskItem &row : {starred, plain}) {
        MacTaskRowPresentation::Inputs inputs;
        inputs.task = row;
        symbols << MacTaskRowPresentation::make(inputs, cal, relativeTime).starSymbol;
    }

    // Each action is a QVariant map; an action without a "symbol" key adds an empty name, which
    // fails the glyph check.
    for (const QVariant &action : MacBulkActionBarState::standardActions())
        symbols << action.toMap().value(QStringLiteral("symbol")).toString();

    expectAllKnown(symbols);
}

} // namespace
