/*
 * Drives MacPanelEditState, the inline-edit controller of a task panel, against RecordedWrites so
 * every write it issues can be checked as a line of text. beginEdit opens an edit and seeds the
 * draft, setEditDraft tracks typing, and blur, commitByReturn and escape close it; these events
 * are ignored when they name a target other than the one being edited. checkEditAgainstTask and
 * confirmDeletion check the edit or deletion against fresh task data, and the hover tracker keeps
 * the latest row.
 */
#include "TaskDetailFixtures.h"

#include "ui/taskdetail/MacPanelEditState.h"
#include "ui/taskdetail/MacPanelWrites.h"

#include <gtest/gtest.h>

using namespace taskdetail_fixtures;
using Target = MacPanelEditTarget;

namespace {

// Every write the state starts, as one line each.
class RecordedWrites final : public MacPanelWrites {
public:
    // Each override formats one line through log; deletes pass an empty text, and update calls log
    // index 0 since they carry an id instead of an index.
    void editSubtask(int index, const QString &text) override { log(u"edit subtask %1: %2", index, text); }
    void editNote(int index, const QString &text) override { log(u"edit note %1: %2", index, text); }
    void editLink(int index, const QString &url, const std::optional<QString> &title) override
    {
        // A missing title is logged as a dash, so no title stays distinct from an empty one.
        log(u"edit link %1: %2", index, url + u'|' + title.value_or(QStringLiteral("-")));
    }
    void editUpdate(const QUuid &, const QString &text) override { log(u"edit update %1: %2", 0, text); }
    void deleteSubtask(int index) override { log(u"delete subtask %1%2", index, {}); }
    void deleteNote(int index) override { log(u"delete note %1%2", index, {}); }
    void deleteLink(int index) override { log(u"delete link %1%2", index, {}); }
    void deleteUpdate(const StatusUpdate &) override { log(u"delete update %1%2", 0, {}); }

    QStringList lines;

private:
    void log(QStringView pattern, int index, const QString &text)
    {
        // The index is substituted before the text, so %1 always receives the index and %2 the
        // text.
        lines.append(pattern.toString().arg(index).arg(text));
    }
};

const QString subtasks = QStringLiteral(R"([{"text":"A","done":false},{"text":"B","done":false}])");

} // namespace

TEST(MacPanelEditState, SavingPathsWriteOnceAndAnEmptiedBlurKeepsTheOldText)
{
    RecordedWrites writes;
    MacPanelEditState state(writes);

    // The fourth argument is the text the guard later checks; the status update edits below pass
    // none.
    state.beginEdit(Target::subtask(0), QStringLiteral("A"), {}, QStringLiteral("A"));
    state.setEditDraft(QStringLiteral("  A2 \n"));
    // Opening another row saves the pending draft first, trimmed of the surrounding spaces and
    // newline, so exactly A2 is written.
    state.beginEdit(Target::subtask(1), QStringLiteral("B"), {}, QStringLiteral("B")); // saves A first
    EXPECT_EQ(state.editing(), Target::subtask(1));
    EXPECT_EQ(state.editDraft(), QStringLiteral("B"));

    // A draft of only spaces counts as emptied: the blur closes the edit and writes nothing,
    // keeping B as it was.
    state.setEditDraft(QStringLiteral("  "));
    state.blur(Target::subtask(0)); // a late blur of the other row
    EXPECT_EQ(state.editing(), Target::subtask(1));
    state.blur(Target::subtask(1)); // emptied: nothing saved
    EXPECT_FALSE(state.editing());

    state.beginEdit(Target::note(0), QStringLiteral("n"), {}, QStringLiteral("n"));
    state.setEditDraft(QString());
    state.commitByReturn(Target::note(0)); // Return with an emptied note deletes it in the model
    state.blur(Target::note(0));           // the focus loss that follows writes nothing more

    // Escape for link 0 is ignored because link 1 is being edited, so Return still saves the new
    // URL together with the unchanged title X.
    state.beginEdit(Target::link(1), QStringLiteral("https://x.example"), QStringLiteral("X"), QStringLiteral("X"));
    state.setEditDraft(QStringLiteral("https://y.example"));
    state.escape(Target::link(0));
    state.commitByReturn(Target::link(1));

    // Escape ends an edit without writing anything.
    state.beginEdit(Target::update(id(3)), QStringLiteral("old"), {}, std::nullopt);
    state.escape(Target::update(id(3)));
    EXPECT_FALSE(state.editing());

    EXPECT_EQ(writes.lines,
              (QStringList{QStringLiteral("edit subtask 0: A2"), QStringLiteral("edit note 0: "),
                           QStringLiteral("edit link 1: https://y.example|X")}));
}

TEST(MacPanelEditState, TheEditGuardEndsAnEditWhoseItemChanged)
{
    RecordedWrites writes;
    MacPanelEditState state(writes);
    state.beginEdit(Target::subtask(1), QStringLiteral("B"), {}, QStringLiteral("B"));
    state.setEditDraft(QStringLiteral("B, typed"));
    // While subtask 1 still reads B, the check returns no message and keeps the typed draft.
    EXPECT_EQ(state.checkEditAgainstTask(task(subtasks)), std::nullopt);
    EXPECT_EQ(state.editDraft(), QStringLiteral("B, typed"));

    // Another member removed subtask A: index 1 is gone.
    EXPECT_EQ(state.checkEditAgainstTask(task(QStringLiteral(R"([{"text":"B","done":false}])"))),
              QStringLiteral("That subtask changed while you were editing it, so your change was not saved."));
    EXPECT_FALSE(state.editing());
    EXPECT_TRUE(writes.lines.isEmpty());

    // A status update edit has no anchor and is never cancelled by task changes.
    state.beginEdit(Target::update(id(4)), QStringLiteral("x"), {}, std::nullopt);
    EXPECT_EQ(state.checkEditAgainstTask(task()), std::nullopt);
    EXPECT_EQ(state.editing(), Target::update(id(4)));
}

TEST(MacPanelEditState, AConfirmedDeletionIsGuardedAndTheDialogClosesFirst)
{
    RecordedWrites writes;
    MacPanelEditState state(writes);
    // Subtask 1 is out of range in this task, so the deletion is refused, nothing is written and
    // the pending deletion is cleared.
    state.requestDeletion(MacPanelDeletion::of(Target::subtask(1), QStringLiteral("B")));
    EXPECT_EQ(state.confirmDeletion(task(QStringLiteral(R"([{"text":"B","done":false}])"))),
              QStringLiteral("That subtask changed while the confirmation was open, so nothing was deleted."));
    EXPECT_FALSE(state.pendingDeletion());

    state.requestDeletion(MacPanelDeletion::of(Target::subtask(1), QStringLiteral("B")));
    EXPECT_EQ(state.confirmDeletion(task(subtasks)), std::nullopt);
    state.requestDeletion(MacPanelDeletion::ofUpdate(StatusUpdate{}));
    EXPECT_EQ(state.confirmDeletion(task()), std::nullopt);
    state.requestDeletion(MacPanelDeletion::of(Target::note(0), QStringLiteral("n")));
    // After dismissDeletion nothing is pending, so confirming writes nothing and returns no
    // message.
    state.dismissDeletion();
    EXPECT_EQ(state.confirmDeletion(task({}, QStringLiteral("n"))), std::nullopt);

    EXPECT_EQ(writes.lines, (QStringList{QStringLiteral("delete subtask 1"), QStringLiteral("delete update 0")}));
}

TEST(MacPanelEditState, ALateExitKeepsTheNextRowsControls)
{
    RecordedWrites writes;
    MacPanelEditState state(writes);
    // As with calendar cells, an exit counts only for the row currently hovered.
    state.trackHoveredRow(Target::note(0), true);
    state.trackHoveredRow(Target::note(1), true);
    state.trackHoveredRow(Target::note(0), false);
    EXPECT_EQ(state.hoveredRow(), Target::note(1));
    state.trackHoveredRow(Target::note(1), false);
    EXPECT_FALSE(state.hoveredRow());
}
