#include "ui/trackers/MacCycleTrackerEditor.h"
#include "ui/trackers/MacCycleTrackerSaver.h"

#include "platform/foundation/UuidText.h"
#include "support/QtTestApp.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

namespace {

// A save that holds until the test releases it with its answer, so the editor's busy state can be
// looked at while it runs.
class HeldSaver final : public QObject, public MacCycleTrackerSaver {
    Q_OBJECT

public:
    QList<MacCycleTrackerDraft> received;
    std::optional<QString> answer;

    void release(std::optional<QString> result)
    {
        answer = std::move(result);
        emit released();
    }

    QCoro::Task<std::optional<QString>> saveTracker(std::optional<CycleTracker>, MacCycleTrackerDraft draft) override
    {
        received.append(draft);
        co_await qCoro(this, &HeldSaver::released);
        co_return answer;
    }

signals:
    void released();
};

class TrackerEditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    Profile person(QString name)
    {
        Profile p;
        p.id = QUuid::createUuid();
        p.name = std::move(name);
        return p;
    }

    HeldSaver saver;
};

TEST_F(TrackerEditorTest, SaveValidatesFirstThenLocksUntilTheSaverAnswers)
{
    MacCycleTrackerEditor editor(std::nullopt, {}, false, saver, QLocale(QLocale::English));
    EXPECT_EQ(editor.caption(), QStringLiteral("New Tracker"));
    EXPECT_EQ(editor.saveButtonTitle(), QStringLiteral("Create Tracker"));
    // No message before the first attempt.
    editor.setTargetText(QStringLiteral("0"));
    EXPECT_EQ(editor.nameError(), QString());
    EXPECT_EQ(editor.targetError(), QString());

    QSignalSpy focus(&editor, &MacCycleTrackerEditor::focusRequested);
    editor.save();
    EXPECT_EQ(editor.nameError(), MacCycleTrackerEditor::nameErrorText);
    EXPECT_EQ(editor.targetError(), MacCycleTrackerEditor::targetErrorText);
    ASSERT_EQ(focus.size(), 1);
    EXPECT_EQ(focus.first().first().toString(), QStringLiteral("name"));
    EXPECT_TRUE(saver.received.isEmpty());

    editor.setName(QStringLiteral("P"));
    EXPECT_EQ(editor.nameError(), QString());
    editor.save();
    EXPECT_EQ(focus.last().first().toString(), QStringLiteral("target"));
    // Text that does not read keeps the target; a readable one replaces it.
    editor.setTargetText(QStringLiteral("abc"));
    EXPECT_EQ(editor.draft().target, 0);
    editor.setTargetText(QStringLiteral("1,200"));
    EXPECT_EQ(editor.draft().target, 1200);
    EXPECT_EQ(editor.targetError(), QString());

    QSignalSpy dismissed(&editor, &MacCycleTrackerEditor::dismissed);
    editor.save();
    ASSERT_EQ(saver.received.size(), 1);
    EXPECT_TRUE(editor.saving());
    EXPECT_EQ(editor.saveButtonTitle(), QStringLiteral("Saving…"));
    // Locked: no second save, no edit, no cancel.
    editor.save();
    editor.setName(QStringLiteral("Changed"));
    editor.cancel();
    EXPECT_EQ(saver.received.size(), 1);
    EXPECT_EQ(editor.name(), QStringLiteral("P"));
    EXPECT_TRUE(dismissed.isEmpty());

    saver.release(QStringLiteral("The tracker could not be saved. Try again."));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.saving(), 10000);
    EXPECT_EQ(editor.saveError(), QStringLiteral("The tracker could not be saved. Try again."));
    EXPECT_TRUE(dismissed.isEmpty());
    // The first edit clears the banner; the next save that succeeds closes the sheet.
    editor.setUnitLabel(QStringLiteral("posts"));
    EXPECT_EQ(editor.saveError(), QString());
    editor.save();
    saver.release(std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(dismissed.size(), 1, 10000);
    EXPECT_EQ(saver.received.last().unitLabel, QStringLiteral("posts"));
}

TEST_F(TrackerEditorTest, PaceCheckpointAndWeekdayRules)
{
    CycleTracker stored;
    stored.name = QStringLiteral("Posts");
    stored.target = 4;
    stored.cycle = CycleTracker::Cycle::monthly;
    stored.paceEnabled = true;
    stored.monthlyCheckpointWeekday = 3; // Tuesday
    MacCycleTrackerEditor editor(stored, {}, false, saver, QLocale(QLocale::English));
    EXPECT_EQ(editor.caption(), QStringLiteral("Edit Tracker"));
    EXPECT_EQ(editor.saveButtonTitle(), QStringLiteral("Save Changes"));
    EXPECT_TRUE(editor.showsCheckpoint());
    EXPECT_EQ(editor.paceSummary(), QStringLiteral("Measure progress at each Tuesday checkpoint."));

    // Weekly hides the checkpoint and keeps it; Friday is the finish weekday it offers.
    editor.setCycle(QStringLiteral("weekly"));
    EXPECT_FALSE(editor.showsCheckpoint());
    EXPECT_TRUE(editor.showsFinishBy());
    EXPECT_EQ(editor.weekdayOptions().at(editor.weeklyDueWeekday() - 1), QStringLiteral("Friday"));
    EXPECT_EQ(editor.paceSummary(), QStringLiteral("Compare progress with an even spread across the cycle."));
    // Pace off on a weekly draft keeps the checkpoint; back on monthly it shows Tuesday again.
    editor.setPaceEnabled(false);
    editor.setPaceEnabled(true);
    editor.setCycle(QStringLiteral("monthly"));
    EXPECT_EQ(editor.checkpointWeekday(), 3);
    // Pace off on a monthly draft drops it.
    editor.setPaceEnabled(false);
    editor.setPaceEnabled(true);
    EXPECT_EQ(editor.checkpointWeekday(), 0);
    EXPECT_EQ(editor.checkpointOptions().at(editor.checkpointWeekday()), QStringLiteral("No checkpoint"));
    // Sunday is 1, the first option; out of range values are not taken.
    editor.setWeeklyDueWeekday(1);
    EXPECT_EQ(editor.draft().weeklyDueWeekday, 1);
    editor.setWeeklyDueWeekday(0);
    EXPECT_EQ(editor.draft().weeklyDueWeekday, 1);
    EXPECT_EQ(editor.weekdayOptions().first(), QStringLiteral("Sunday"));
}

TEST_F(TrackerEditorTest, OwnersToggleAndCount)
{
    const Profile ana = person(QStringLiteral("Ana")), ben = person(QStringLiteral("Ben"));
    CycleTracker stored;
    stored.name = QStringLiteral("Posts");
    stored.target = 1;
    const QUuid departed = QUuid::createUuid();
    stored.assigneeIds = {ana.id, departed, ana.id};
    MacCycleTrackerEditor editor(stored, {ana, ben}, false, saver, QLocale(QLocale::English));
    EXPECT_EQ(editor.ownerCountText(), QStringLiteral("3 people assigned"));
    // One toggle drops both copies; the owner who is no candidate stays.
    editor.toggleOwner(UuidText::upper(ana.id));
    EXPECT_EQ(editor.draft().assigneeIds, QList<QUuid>{departed});
    EXPECT_EQ(editor.ownerCountText(), QStringLiteral("1 person assigned"));
    editor.toggleOwner(UuidText::upper(ben.id));
    editor.toggleOwner(UuidText::upper(ana.id));
    EXPECT_EQ(editor.draft().assigneeIds, (QList<QUuid>{departed, ben.id, ana.id}));
    EXPECT_EQ(editor.owners().size(), 2);
    EXPECT_TRUE(editor.owners().first().toMap().value(QStringLiteral("isSelected")).toBool());

    MacCycleTrackerEditor empty(std::nullopt, {}, true, saver);
    EXPECT_EQ(empty.ownerCountText(), QStringLiteral("Unassigned"));
}

} // namespace

#include "MacCycleTrackerEditorTest.moc"
