// Sidebar sections and notifications against the local backend.
#include "WorkspaceBackendFixture.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/TimestampText.h"
#include "platform/foundation/UuidText.h"
#include "services/workspace/NotificationRepository.h"
#include "services/workspace/SidebarSectionRepository.h"
#include "services/workspace/WorkspaceWriteError.h"

using namespace zelvor::testing;
using zelvor::backend::BackendError;

namespace sections_and_notifications_backend_test {

// Exercises the sidebar section and notification repositories against the local backend. The
// fixture's signed-in owner and member do the acting, while the service-role helpers seed rows and
// read them back unfiltered. writeErrorOf runs a write to completion and returns the kind of
// WorkspaceWriteError it throws; a write that finishes without throwing fails the test through a
// runtime_error, so refused writes must surface as that error rather than pass quietly.
// NotificationTest adds seeding with back-dated timestamps and a direct read of the read flag. The
// tests share one organisation, so they pick out the rows they created by id.
WorkspaceWriteError::Kind writeErrorOf(QCoro::Task<void> &&task)
{
    try {
        run(std::move(task));
    } catch (const WorkspaceWriteError &error) {
        return error.kind();
    }
    throw std::runtime_error("the write was reported as saved");
}

using SectionTest = WorkspaceBackendTest;

class NotificationTest : public WorkspaceBackendTest {
protected:
    // Seeds a notification through the service role, with the owner as actor, dated hoursAgo hours
    // before now (hoursAgo 5 gives a created_at 18000 seconds back), and returns the id the
    // backend assigned.
    static QUuid notify(const QUuid &recipient, const QString &message, bool read, int hoursAgo)
    {
        const Timestamp createdAt = Timestamp::fromSeconds(QDateTime::currentSecsSinceEpoch() - hoursAgo * 3600);
        const Json row = insertRow(QStringLiteral("notifications"),
                                   {{"user_id", UuidText::lowerUtf8(recipient)},
                                    {"message", message.toStdString()},
                                    {"actor_id", UuidText::lowerUtf8(ownerId())},
                                    {"read", read},
                                    {"created_at", TimestampText::formatBackend(createdAt)}});
        return QUuid::fromString(QString::fromStdString(row["id"].get<std::string>()));
    }

    static bool isRead(const QUuid &id)
    {
        // value() assumes the row exists; the service role reads it, so the flag is seen even when
        // the acting user could not see the row.
        return rowOf(QStringLiteral("notifications"), id).value()["read"].get<bool>();
    }
};

TEST_F(SectionTest, ManagersArrangeSectionsAndMembersReadThemInOrder)
{
    SidebarSectionRepository repo(owner());
    // Created out of their final order, at positions 5 and 1; later moving "Later" to 0 must put
    // it ahead of "First" when fetched.
    const SidebarSection later = run(repo.createSection(organization(), QStringLiteral("Later"), 5));
    const SidebarSection first = run(repo.createSection(organization(), QStringLiteral("First"), 1));
    EXPECT_FALSE(first.id.isEmpty());
    EXPECT_EQ(first.label, QStringLiteral("First"));
    EXPECT_EQ(first.projectIds, QList<QString>{});
    EXPECT_EQ(first.position, 1);

    // One id ends in lowercase hex and one in uppercase; the equality check below shows the list
    // is stored and returned exactly as sent.
    const QList<QString> projectIds{QStringLiteral("20000000-0000-4000-8000-00000000000a"),
                                    QStringLiteral("20000000-0000-4000-8000-00000000000B")};
    run(repo.updateProjectIds(first.id, projectIds));
    run(repo.updateLabel(first.id, QStringLiteral("Renamed")));
    run(repo.updatePosition(later.id, 0));

    // Read as the member, which shows members see what the owner arranged.
    const QList<SidebarSection> seen = run(SidebarSectionRepository(member()).fetchSections());
    QList<QString> ids;
    for (const SidebarSection &section : seen)
        ids.append(section.id);
    // Only the relative order of the two created sections is checked, because other sections of
    // this organisation may sit between them.
    EXPECT_LT(ids.indexOf(later.id), ids.indexOf(first.id));
    const SidebarSection &stored = seen.at(ids.indexOf(first.id));
    EXPECT_EQ(stored.label, QStringLiteral("Renamed"));
    EXPECT_EQ(stored.projectIds, projectIds);
    for (const SidebarSection &section : seen)
        EXPECT_EQ(section.organizationName, organization());

    run(repo.updateProjectIds(first.id, {}));
    // Emptying the list stores an empty JSON array in the row, not null.
    EXPECT_EQ(rowOf(QStringLiteral("sidebar_sections"), QStringLiteral("id"), first.id).value()["project_ids"],
              Json::array());

    run(repo.deleteSection(later.id));
    run(repo.deleteSection(first.id));
    EXPECT_FALSE(rowOf(QStringLiteral("sidebar_sections"), QStringLiteral("id"), first.id).has_value());
}

TEST_F(SectionTest, WritesThatChangeNothingAreReported)
{
    SidebarSectionRepository repo(owner());
    const SidebarSection section = run(repo.createSection(organization(), QStringLiteral("Guarded"), 9));
    // A member may read sections but not arrange them.
    SidebarSectionRepository memberRepo(member());
    // The member's refused change and deletion come back as WorkspaceWriteError kinds, and the
    // label check after them confirms nothing was written.
    EXPECT_EQ(writeErrorOf(memberRepo.updateLabel(section.id, QStringLiteral("Hijacked"))),
              WorkspaceWriteError::Kind::sectionChange);
    EXPECT_EQ(writeErrorOf(memberRepo.deleteSection(section.id)), WorkspaceWriteError::Kind::sectionDeletion);
    EXPECT_EQ(rowOf(QStringLiteral("sidebar_sections"), QStringLiteral("id"), section.id).value()["label"], "Guarded");
    // Creating is refused by the backend itself, so it throws BackendError rather than a
    // WorkspaceWriteError.
    EXPECT_THROW(run(memberRepo.createSection(organization(), QStringLiteral("Nope"), 0)), BackendError);

    run(repo.deleteSection(section.id));
    // Once the row is gone, updates and a second delete match nothing and are reported with the
    // same kinds as the member's refused writes.
    EXPECT_EQ(writeErrorOf(repo.updatePosition(section.id, 3)), WorkspaceWriteError::Kind::sectionChange);
    EXPECT_EQ(writeErrorOf(repo.updateProjectIds(section.id, {})), WorkspaceWriteError::Kind::sectionChange);
    EXPECT_EQ(writeErrorOf(repo.deleteSection(section.id)), WorkspaceWriteError::Kind::sectionDeletion);
}

TEST_F(SectionTest, AnotherOrganisationsSectionsStayHidden)
{
    // The demo workspace has sections of its own; none of them reach this organisation.
    for (const SidebarSection &section : run(SidebarSectionRepository(owner()).fetchSections()))
        EXPECT_EQ(section.organizationName, organization());

    // Someone without an organisation has none to see.
    const QString email = uniqueEmail(QStringLiteral("sectionless"));
    // Passing std::nullopt leaves organization_name out of the new person's metadata.
    createPerson(QStringLiteral("Sam Sectionless"), std::nullopt, email, password());
    auto sectionless = signIn(email, password());
    // With no organisation, fetchSections returns an empty list rather than throwing.
    EXPECT_TRUE(run(SidebarSectionRepository(*sectionless).fetchSections()).isEmpty());
}

TEST_F(NotificationTest, ListsTheUsersNotificationsNewestFirstAndFlipsTheReadFlag)
{
    // Ages of 5 and 1 hours make "Newer" the most recent of the member's rows, so newest-first
    // puts it at index 0.
    const QUuid older = notify(memberId(), QStringLiteral("Older"), true, 5);
    const QUuid newer = notify(memberId(), QStringLiteral("Newer"), false, 1);
    const QUuid ownersOwn = notify(ownerId(), QStringLiteral("Not the member's"), false, 0);

    NotificationRepository repo(member());
    const QList<AppNotification> list = run(repo.fetchNotifications(memberId()));
    // The owner's notification is left out of the member's list, leaving exactly two.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, newer);
    EXPECT_EQ(list[1].id, older);
    EXPECT_EQ(list[0].actorId, ownerId());
    // Another person's list stays empty to them.
    EXPECT_TRUE(run(repo.fetchNotifications(ownerId())).isEmpty());

    // Setting the flag both ways checks that setRead writes the value given rather than toggling
    // it.
    run(repo.setRead(newer, true));
    EXPECT_TRUE(isRead(newer));
    run(repo.setRead(newer, false));
    EXPECT_FALSE(isRead(newer));

    // Someone else's notification, or one that is gone, is not reported as changed.
    EXPECT_EQ(writeErrorOf(repo.setRead(ownersOwn, true)), WorkspaceWriteError::Kind::notificationChange);
    // The refused write left the owner's row unread.
    EXPECT_FALSE(isRead(ownersOwn));
    // A random id matches no row and gets the same kind as a row belonging to someone else.
    EXPECT_EQ(writeErrorOf(repo.setRead(QUuid::createUuid(), true)), WorkspaceWriteError::Kind::notificationChange);
}

TEST_F(NotificationTest, MarkAllReadTouchesOnlyTheUsersUnreadRows)
{
    const QUuid a = notify(ownerId(), QStringLiteral("A"), false, 2);
    const QUuid b = notify(ownerId(), QStringLiteral("B"), false, 3);
    const QUuid members = notify(memberId(), QStringLiteral("Member's"), false, 2);
    NotificationRepository repo(owner());
    // Two of the owner's unread rows, plus one of the member's that must stay unread.
    run(repo.markAllRead(ownerId()));
    EXPECT_TRUE(isRead(a));
    EXPECT_TRUE(isRead(b));
    EXPECT_FALSE(isRead(members));
    // Nothing left unread is no failure.
    run(repo.markAllRead(ownerId()));
}

} // namespace sections_and_notifications_backend_test
