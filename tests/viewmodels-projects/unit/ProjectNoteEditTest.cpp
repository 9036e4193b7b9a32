/*
 * Checks that each ProjectNoteEdit, made by appending, replacing or removing, changes a note list
 * only where it finds the note's id, and otherwise returns the list as it was. Appending adds at
 * the end unless the id is already listed. Replacing swaps the content in place. Replacing or
 * removing a missing id changes nothing.
 */
#include "viewmodels/projects/ProjectNoteEdit.h"

#include <gtest/gtest.h>

namespace {

// The id ends in the zero-padded number, so note(2, …) always has the same id, and lists compare
// by id and content.
ProjectNote note(int n, const QString &content)
{
    return {QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))), content};
}

} // namespace

TEST(ProjectNoteEditTest, EachEditAppliesToTheNotesItFinds)
{
    const QList<ProjectNote> two{note(1, "Kick-off"), note(2, "Budget")};
    struct Case {
        const char *name;
        ProjectNoteEdit edit;
        QList<ProjectNote> before;
        QList<ProjectNote> after;
    };
    const Case cases[] = {
        {"append goes last",
         ProjectNoteEdit::appending(note(3, "Risks")),
         two,
         {note(1, "Kick-off"), note(2, "Budget"), note(3, "Risks")}},
        {"append of a listed id is not doubled", ProjectNoteEdit::appending(note(2, "Budget")), two, two},
        {"replace by id keeps the place",
         ProjectNoteEdit::replacing(note(1, "Kick-off, Monday")),
         two,
         {note(1, "Kick-off, Monday"), note(2, "Budget")}},
        // A note deleted by an earlier queued edit does not come back.
        {"replace of a removed note changes nothing", ProjectNoteEdit::replacing(note(9, "Old text")), two, two},
        {"remove by id", ProjectNoteEdit::removing(note(1, {}).id), two, {note(2, "Budget")}},
        {"remove of a gone note changes nothing", ProjectNoteEdit::removing(note(9, {}).id), two, two},
        {"append to no notes", ProjectNoteEdit::appending(note(1, "First")), {}, {note(1, "First")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.edit.appliedTo(c.before), c.after) << c.name;
}
