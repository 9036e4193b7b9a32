/*
 * Checks how activity rows are worded and drawn. A table pairs stored action wordings with the
 * symbol and tint that activityActionIcon picks, and each symbol must have a glyph.
 * normalizedActivityAction must map older wordings and stay put on a second pass.
 * ActivityRowPresentation must escape names and targets in its sentence. The last test checks the
 * id an ActivityTimelineItem builds for an event.
 */
#include "design/SymbolTable.h"
#include "services/domain/ActivityActionIcon.h"
#include "services/domain/NormalizedActivityAction.h"
#include "viewmodels/activity/ActivityRowPresentation.h"

#include <gtest/gtest.h>

TEST(ActivityActionIconTest, EveryWordingGetsItsSymbolAndTint)
{
    struct Case {
        const char *action;
        const char *symbol;
        const char *tint;
    };
    // Matching is exact and case-sensitive. These all fall to the bolt.horizontal default:
    // Completed task, assigned to without a name, renamed project to: without the space, the two
    // pipeline wordings and the empty string.
    const Case cases[] = {
        {"completed task", "checkmark.circle.fill", "#16A34A"},
        {"created task", "plus", "accent"},
        {"reopened task", "arrow.uturn.backward", "textSecondary"},
        {"deleted", "trash", "destructive"},
        {"deleted task", "trash", "destructive"},
        {"moved task", "arrow.right", "textSecondary"},
        {"created project", "folder.badge.plus", "accent"},
        {"archived project", "archivebox", "textSecondary"},
        {"deleted project", "trash", "destructive"},
        {"added team member", "person.badge.plus", "#16A34A"},
        {"removed team member", "person.badge.minus", "destructive"},
        {"added to focus", "target", "accent"},
        {"focused", "target", "accent"},
        {"removed from focus", "target", "textSecondary"},
        {"marked priority on", "star.fill", "#D97706"},
        // Exact entries win over the removal pattern.
        {"removed priority from", "star", "textSecondary"},
        {"set due date on", "calendar.badge.clock", "accent"},
        {"removed due date from", "calendar.badge.minus", "textSecondary"},
        {"removed recurrence from", "arrow.triangle.2.circlepath", "textSecondary"},
        {"pinged assignees on", "waveform", "accent"},
        {"check-in", "checkmark.seal.fill", "accent"},
        {"renamed project to: Q3 plan", "pencil", "textSecondary"},
        {"renamed project to:Q3 plan", "bolt.horizontal", "textSecondary"},
        {"assigned Dana to", "person.badge.plus", "accent"},
        {"assigned to", "bolt.horizontal", "textSecondary"},
        {"removed Dana from", "person.badge.minus", "textSecondary"},
        {"ranked in pipeline", "bolt.horizontal", "textSecondary"},
        {"unranked from pipeline", "bolt.horizontal", "textSecondary"},
        {"Completed task", "bolt.horizontal", "textSecondary"},
        {"", "bolt.horizontal", "textSecondary"},
    };
    for (const Case &c : cases) {
        const ActivityActionIcon icon = activityActionIcon(QString::fromUtf8(c.action));
        EXPECT_EQ(icon.symbol.toStdString(), c.symbol) << c.action;
        EXPECT_EQ(icon.tint.toStdString(), c.tint) << c.action;
        // Every expected symbol must also exist in the symbol table, so no row points at a missing
        // glyph.
        EXPECT_TRUE(symbol_table::glyph(icon.symbol)) << icon.symbol.toStdString() << " has no glyph";
    }
}

TEST(ActivityActionIconTest, OlderWordingsReadAsTheirCurrentOnesOnce)
{
    EXPECT_EQ(normalizedActivityAction(QStringLiteral("ranked in pipeline")), "added to pipeline");
    EXPECT_EQ(normalizedActivityAction(QStringLiteral("unranked from pipeline")), "removed from pipeline");
    EXPECT_EQ(normalizedActivityAction(QStringLiteral("focused")), "added to focus");
    // Applying the mapping twice gives the same result as applying it once. This holds for old
    // wordings and for completed task, which is already current.
    for (const char *action : {"ranked in pipeline", "focused", "completed task"}) {
        const QString once = normalizedActivityAction(QString::fromUtf8(action));
        EXPECT_EQ(normalizedActivityAction(once), once);
    }
}

namespace {

// Random ids and no createdAt; the identity test below relies on the missing time.
ActivityEvent eventBy(const QUuid &user, const QString &action, const QString &target)
{
    ActivityEvent event;
    event.id = QUuid::createUuid();
    event.userId = user;
    event.action = action;
    event.targetId = QUuid::createUuid();
    event.targetName = target;
    return event;
}

} // namespace

// The profile name and the target carry markup, so the sentence must show them escaped rather than
// rendered.
TEST(ActivityRowPresentationTest, TheSentenceEscapesEveryDataPart)
{
    const QUuid user = QUuid::createUuid();
    Profile intruder;
    intruder.id = user;
    intruder.name = QStringLiteral("<img src=\"x\">Eve");
    const ActivityTimelineItem item(
        eventBy(user, QStringLiteral("ranked in pipeline"), QStringLiteral("<b>launch</b> & <a href=x>go</a>")));

    // Only the bold wrapper is markup. The name and the target are escaped, the action reads in
    // its normalized wording, and the target sits in curly quotes.
    EXPECT_EQ(
        ActivityRowPresentation::sentence(item, intruder),
        QStringLiteral("<b>&lt;img src=&quot;x&quot;&gt;Eve</b> added to pipeline \u201C&lt;b&gt;launch&lt;/b&gt; "
                       "&amp; &lt;a href=x&gt;go&lt;/a&gt;\u201D"));
    EXPECT_EQ(ActivityRowPresentation::sentence(item, std::nullopt),
              QStringLiteral("<b>Unknown</b> added to pipeline \u201C&lt;b&gt;launch&lt;/b&gt; &amp; &lt;a "
                             "href=x&gt;go&lt;/a&gt;\u201D"));
    Profile nameless;
    nameless.id = user;
    EXPECT_EQ(ActivityRowPresentation::actorName(nameless), "Unknown");
    // The icon's tooltip keeps the wording as stored.
    EXPECT_EQ(ActivityRowPresentation::iconKey(item), "ranked in pipeline");

    CheckIn checkIn;
    checkIn.id = QUuid::createUuid();
    checkIn.userId = user;
    checkIn.message = QStringLiteral("<i>shipped</i>");
    const ActivityTimelineItem posted(checkIn);
    // A check-in's sentence names no target. With no profile, its meta label is Daily check-in and
    // its icon key is check-in.
    EXPECT_EQ(ActivityRowPresentation::sentence(posted, intruder),
              QStringLiteral("<b>&lt;img src=&quot;x&quot;&gt;Eve</b> posted a check-in"));
    EXPECT_EQ(ActivityRowPresentation::metaLabel(posted, std::nullopt), "Daily check-in");
    EXPECT_EQ(ActivityRowPresentation::iconKey(posted), "check-in");
}

TEST(ActivityTimelineItemTest, IdentitiesNameTheRowAndTheEventWithoutAnIdReadsAQuestionMark)
{
    ActivityEvent event = eventBy(QUuid::createUuid(), QStringLiteral("created task"), QStringLiteral("Plan"));
    event.id.reset();
    event.targetId = QUuid(QStringLiteral("30000000-0000-4000-8000-00000000000a"));
    // The id joins these parts with dashes: event, then the event id (or ? when it is missing),
    // then the upper-cased target id, then the action. With no createdAt, the item has no time.
    EXPECT_EQ(ActivityTimelineItem(event).id(), "event-?-30000000-0000-4000-8000-00000000000A-created task");
    EXPECT_FALSE(ActivityTimelineItem(event).hasTime());
}
