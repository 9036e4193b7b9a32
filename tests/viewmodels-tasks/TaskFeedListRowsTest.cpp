/*
 * Checks TaskFeedListRows::build, which splits a mixed feed of status updates and system activity
 * into update rows and activity rows. Each update's author is looked up in a profile hash keyed by
 * user id, and the author is compared with the viewer to decide canModify. Times are formatted by
 * one shared English, UTC RelativeTimeFormatter, so the text does not depend on the machine's
 * locale or time zone.
 */
#include "viewmodels/tasks/TaskFeedListRows.h"

#include "services/domain/RelativeTimeFormatter.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

// Fixed ids: the viewer, a profile with a name, a profile with only an email, and one id absent
// from every profile hash.
const QUuid viewer = QUuid::fromString(QStringLiteral("10000000-0000-4000-8000-00000000000a"));
const QUuid named = QUuid::fromString(QStringLiteral("10000000-0000-4000-8000-00000000000b"));
const QUuid mailOnly = QUuid::fromString(QStringLiteral("10000000-0000-4000-8000-00000000000c"));
const QUuid stranger = QUuid::fromString(QStringLiteral("10000000-0000-4000-8000-00000000000d"));

const RelativeTimeFormatter &english()
{
    // A function-local static is built once and shared by every test.
    static const RelativeTimeFormatter formatter(QLocale(QLocale::English), QTimeZone::utc());
    return formatter;
}

Profile profile(const QUuid &id, std::optional<QString> name, std::optional<QString> email,
                std::optional<QString> avatar = std::nullopt)
{
    // Builds a profile with the given fields; the avatar is empty unless given.
    Profile person;
    person.id = id;
    person.name = std::move(name);
    person.email = std::move(email);
    person.avatar = std::move(avatar);
    return person;
}

StatusUpdate updateBy(const QUuid &author, std::optional<Timestamp> createdAt)
{
    StatusUpdate update;
    // Each update gets a fresh random id, so two updates never compare equal; the status and
    // message are fixed.
    update.id = QUuid::createUuid();
    update.userId = author;
    update.status = QStringLiteral("in_progress");
    update.message = QStringLiteral("On it");
    update.createdAt = createdAt;
    return update;
}

} // namespace

// The author as the directory knows them; one it does not know is "Someone" and marked unknown,
// so that the row draws an empty square instead of guessing initials.
TEST(TaskFeedListRowsTest, UpdateRowsNameTheirAuthorAsTheDirectoryKnowsThem)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // One hour is 3,600,000 ms before now.
    const Timestamp anHourAgo = Timestamp::fromMillis(now.toMSecsSinceEpoch() - 3'600'000);
    const QHash<QUuid, Profile> profiles{
        {viewer, profile(viewer, QStringLiteral("Maya Chen"), QStringLiteral("maya@example.com"))},
        {named, profile(named, QStringLiteral("  Theo Brandt "), std::nullopt, QStringLiteral("https://a.example/t"))},
        {mailOnly, profile(mailOnly, QStringLiteral("  "), QStringLiteral("priya@example.com"))},
    };
    struct Case {
        const char *name;
        QUuid author;
        QString authorName;
        QString avatar;
        bool isKnown;
        bool canModify;
    };
    // Only the viewer's own update is modifiable. An author missing from the hash is named
    // "Someone" and marked unknown.
    const Case cases[] = {
        {"the viewer's own update", viewer, QStringLiteral("Maya Chen"), QString(), true, true},
        {"a teammate with a name and a picture", named, QStringLiteral("Theo Brandt"),
         QStringLiteral("https://a.example/t"), true, false},
        {"a teammate with a blank name", mailOnly, QStringLiteral("priya@example.com"), QString(), true, false},
        {"an author missing from the directory", stranger, QStringLiteral("Someone"), QString(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StatusUpdate update = updateBy(c.author, anHourAgo);
        const TaskFeedListRows rows =
            TaskFeedListRows::build({TaskUpdateFeedRow::update(update)}, profiles, viewer, now, english());
        ASSERT_EQ(rows.updates.size(), 1);
        const TaskUpdateListRow &row = rows.updates.first();
        EXPECT_EQ(row.update, update);
        EXPECT_EQ(row.authorName, c.authorName);
        EXPECT_EQ(row.authorAvatar, c.avatar);
        EXPECT_EQ(row.isAuthorKnown, c.isKnown);
        EXPECT_EQ(row.canModify, c.canModify);
        EXPECT_FALSE(row.timeText.isEmpty());
    }
}

TEST(TaskFeedListRowsTest, TheFeedSplitsIntoUpdatesAndActivityInItsOrder)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Timestamp earlier = Timestamp::fromMillis(now.toMSecsSinceEpoch() - 60'000);
    const QUuid activityId = QUuid::createUuid();
    // An update with no creation time, to check the empty time text.
    const StatusUpdate timeless = updateBy(stranger, std::nullopt);
    const StatusUpdate recent = updateBy(viewer, earlier);
    const QList<TaskUpdateFeedRow> feed{
        TaskUpdateFeedRow::update(recent),
        TaskUpdateFeedRow::system(activityId, earlier, QStringLiteral("Theo completed the task")),
        TaskUpdateFeedRow::update(timeless),
    };

    // With no profiles and no viewer, nobody can modify any row.
    const TaskFeedListRows rows = TaskFeedListRows::build(feed, {}, std::nullopt, now, english());

    ASSERT_EQ(rows.updates.size(), 2);
    // Update rows keep their feed order, whatever their times.
    EXPECT_EQ(rows.updates[0].update, recent);
    EXPECT_FALSE(rows.updates[0].canModify) << "nobody signed in";
    EXPECT_EQ(rows.updates[1].update, timeless);
    EXPECT_TRUE(rows.updates[1].timeText.isEmpty()) << "no time, no text";
    ASSERT_EQ(rows.activity.size(), 1);
    // The activity row keeps the system entry's id, label and time.
    EXPECT_EQ(rows.activity[0].id, feed[1].id());
    EXPECT_EQ(rows.activity[0].label, QStringLiteral("Theo completed the task"));
    EXPECT_EQ(rows.activity[0].createdAt, earlier.toQDateTime());
    EXPECT_FALSE(rows.activity[0].timeText.isEmpty());
}
