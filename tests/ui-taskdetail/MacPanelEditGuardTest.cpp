/*
 * Checks MacPanelEditGuard, which decides whether a pending deletion or edit still refers to the
 * same subtask, note line, link or status update in the task's current data, and MacPanelDeletion,
 * which builds the confirmation title and message. Both guard functions receive the same table, so
 * each case must give one answer for both.
 */
#include "TaskDetailFixtures.h"

#include "ui/taskdetail/MacPanelEditGuard.h"

#include <gtest/gtest.h>

using namespace taskdetail_fixtures;

namespace {

// Subtask lists as JSON: twoSubtasks is threeSubtasks without A, so B and C sit one index lower,
// and toggledSubtasks only flips C's done flag.
const QString threeSubtasks =
    QStringLiteral(R"([{"text":"A","done":false},{"text":"B","done":true},{"text":"C","done":false}])");
const QString twoSubtasks = QStringLiteral(R"([{"text":"B","done":true},{"text":"C","done":false}])");
const QString toggledSubtasks =
    QStringLiteral(R"([{"text":"A","done":false},{"text":"B","done":true},{"text":"C","done":true}])");

struct GuardCase {
    const char *name;
    TaskItem task;
    MacPanelEditTarget target;
    QString text;
    bool passes;
};

} // namespace

TEST(MacPanelEditGuard, DeletionAndEditGuardsCompareTheItemAtTheIndex)
{
    const QString links =
        QStringLiteral(R"([{"url":"https://a.example/x","title":"Spec"},{"url":"https://b.example"}])");
    // A target passes only if its index is in range and the item there still shows the given text:
    // a subtask's text, a note's line split at newlines, a link's title or, when it has none, its
    // URL host. The done flag plays no part.
    const QList<GuardCase> cases{
        {"same subtask", task(threeSubtasks), MacPanelEditTarget::subtask(2), QStringLiteral("C"), true},
        {"only its done flag changed", task(toggledSubtasks), MacPanelEditTarget::subtask(2), QStringLiteral("C"),
         true},
        {"an earlier subtask was removed", task(twoSubtasks), MacPanelEditTarget::subtask(1), QStringLiteral("B"),
         false},
        {"index now out of range", task(twoSubtasks), MacPanelEditTarget::subtask(2), QStringLiteral("C"), false},
        {"negative index", task(twoSubtasks), MacPanelEditTarget::subtask(-1), QStringLiteral("B"), false},
        {"note line", task({}, QStringLiteral("one\ntwo")), MacPanelEditTarget::note(1), QStringLiteral("two"), true},
        {"note changed", task({}, QStringLiteral("one\n2")), MacPanelEditTarget::note(1), QStringLiteral("two"), false},
        {"link by title", task({}, {}, links), MacPanelEditTarget::link(0), QStringLiteral("Spec"), true},
        {"link by host", task({}, {}, links), MacPanelEditTarget::link(1), QStringLiteral("b.example"), true},
        {"link retitled", task({}, {}, links), MacPanelEditTarget::link(0), QStringLiteral("Old"), false},
        // Composed and decomposed forms of the same text are one text.
        {"canonical forms", task(QStringLiteral(R"([{"text":"Cafe\u0301","done":false}])")),
         MacPanelEditTarget::subtask(0), QStringLiteral("Caf\u00E9"), true},
    };
    for (const GuardCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacPanelEditGuard::deletionStillMatches(c.task, MacPanelDeletion::of(c.target, c.text)), c.passes);
        EXPECT_EQ(MacPanelEditGuard::editStillMatches(c.task, c.target, c.text), c.passes);
    }
}

TEST(MacPanelEditGuard, AnUpdateDeletionIsNeverBlockedAndNamesItsText)
{
    StatusUpdate update;
    update.id = id(7);
    // An update deletion passes even against a task with no data, and with an empty message the
    // dialog names it as this update in curly quotes.
    EXPECT_TRUE(MacPanelEditGuard::deletionStillMatches(task(), MacPanelDeletion::ofUpdate(update)));
    EXPECT_EQ(MacPanelDeletion::ofUpdate(update).message(),
              QStringLiteral("\u201Cthis update\u201D will be removed. This cannot be undone."));
    update.message = QStringLiteral("Shipped");
    const MacPanelDeletion deletion = MacPanelDeletion::ofUpdate(update);
    EXPECT_EQ(deletion.title(), QStringLiteral("Delete this update?"));
    EXPECT_EQ(deletion.target, MacPanelEditTarget::update(id(7)));
    EXPECT_EQ(deletion.message(), QStringLiteral("\u201CShipped\u201D will be removed. This cannot be undone."));
}

TEST(MacPanelEditGuard, MessagesNameTheKindOfItem)
{
    // The item kind's name appears in both messages and in the deletion title.
    EXPECT_EQ(MacPanelEditGuard::deletionRefusedMessage(MacPanelEditTarget::Kind::subtask),
              QStringLiteral("That subtask changed while the confirmation was open, so nothing was deleted."));
    EXPECT_EQ(MacPanelEditGuard::editCancelledMessage(MacPanelEditTarget::Kind::link),
              QStringLiteral("That link changed while you were editing it, so your change was not saved."));
    EXPECT_EQ(MacPanelDeletion::of(MacPanelEditTarget::note(0), QStringLiteral("x")).title(),
              QStringLiteral("Delete this note?"));
}
