/*
 * Tests the project page's member avatar stack. It covers how many avatars show, the overflow chip
 * and its menu, and who may be removed. It also covers hover state, candidate lists split by
 * organisation, the pick and removal flows with their signals, and the list models the view binds
 * to. The helpers build active profiles in one organisation and a team project in it, seen by a
 * viewer of that organisation, so each test changes only what it checks.
 */
#include "ui/projectpage/MacMemberAvatarStack.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Each call draws a new id, so two people with one name are still two members. The email comes
// from the trimmed, lower-cased name and is empty when the name is blank.
Profile person(const QString &name, const QString &organization = QStringLiteral("Harborview"))
{
    Profile profile;
    profile.id = QUuid::createUuid();
    profile.name = name;
    profile.email = name.trimmed().isEmpty() ? QString() : name.trimmed().toLower() + QStringLiteral("@example.com");
    profile.organizationName = organization;
    profile.role = Profile::Role::member;
    profile.status = Profile::Status::active;
    return profile;
}

Profile manager(const QString &name)
{
    Profile profile = person(name);
    profile.role = Profile::Role::pm;
    return profile;
}

Project teamProject()
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Launch");
    project.organizationName = QStringLiteral("Harborview");
    return project;
}

// A missing name contributes an empty string, keeping positions aligned.
QStringList namesOf(const QList<Profile> &profiles)
{
    QStringList names;
    for (const Profile &profile : profiles)
        names.append(profile.name.value_or(QString()));
    return names;
}

// The viewer's organisation matches person()'s default; other inputs keep their defaults.
MacMemberAvatarStack::Inputs inputsWith(QList<Profile> members, bool canManage)
{
    MacMemberAvatarStack::Inputs inputs;
    inputs.project = teamProject();
    inputs.members = std::move(members);
    inputs.canManage = canManage;
    inputs.viewerOrgName = QStringLiteral("Harborview");
    return inputs;
}

// People named P1 to Pn, in order.
QList<Profile> people(int count)
{
    QList<Profile> list;
    for (int n = 1; n <= count; ++n)
        list.append(person(QStringLiteral("P%1").arg(n)));
    return list;
}

} // namespace

// At most six avatars show. The chip counts the rest and lists their names as help. It becomes a
// menu only when the viewer may manage and a hidden member can be removed: a hidden manager leaves
// it plain. "Nobody yet" shows only for an empty list.
TEST(MemberAvatarStackTest, TheChipCountsHiddenMembersAndItsMenuOffersOnlyRemovableOnes)
{
    struct Case {
        const char *name;
        QList<Profile> members;
        bool canManage;
        int visible;
        QString chip;
        QString chipHelp;
        bool chipIsMenu;
        bool nobodyYet;
    };
    // The manager is seventh, so it is the only hidden member.
    QList<Profile> sevenWithManagerLast = people(6);
    sevenWithManagerLast.append(manager(QStringLiteral("Mara")));
    QList<Profile> eight = people(8);
    const QList<Case> cases{
        {"six", people(6), true, 6, "+0", "", false, false},
        {"seven", people(7), true, 6, "+1", "P7", true, false},
        {"seven for a viewer who may not manage", people(7), false, 6, "+1", "P7", false, false},
        {"the hidden one manages the project", sevenWithManagerLast, true, 6, "+1", "Mara", false, false},
        {"eight", eight, true, 6, "+2", "P7, P8", true, false},
        {"nobody", {}, true, 0, "+0", "", false, true},
    };
    for (const Case &c : cases) {
        // Labels failures with the row's name.
        SCOPED_TRACE(c.name);
        MacMemberAvatarStack stack;
        stack.setInputs(inputsWith(c.members, c.canManage));
        EXPECT_EQ(stack.visibleMembers().size(), c.visible);
        EXPECT_EQ(stack.overflowText(), c.chip);
        EXPECT_EQ(stack.overflowHelp(), c.chipHelp);
        EXPECT_EQ(stack.overflowIsMenu(), c.chipIsMenu);
        EXPECT_EQ(stack.showsNobodyYet(), c.nobodyYet);
        EXPECT_EQ(stack.canEditMembers(), c.canManage);
    }
}

// A manager in the viewer's organisation cannot be removed, while one from elsewhere can. A
// personal project lifts that rule. With takesRemovals off, editing and every removal are refused.
TEST(MemberAvatarStackTest, ManagersOfTheProjectAreNeverOfferedForRemovalExceptOnAPersonalProject)
{
    const Profile mara = manager(QStringLiteral("Mara"));
    const Profile otherManager = [] {
        Profile profile = manager(QStringLiteral("Otto"));
        // Differs from the first manager only by organisation.
        profile.organizationName = QStringLiteral("Elsewhere");
        return profile;
    }();
    const Profile ben = person(QStringLiteral("Ben"));
    MacMemberAvatarStack stack;
    stack.setInputs(inputsWith({mara, otherManager, ben}, true));
    EXPECT_FALSE(stack.canRemove(mara));
    EXPECT_TRUE(stack.canRemove(otherManager));
    EXPECT_TRUE(stack.canRemove(ben));

    MacMemberAvatarStack::Inputs personal = inputsWith({mara, ben}, true);
    personal.project.isPersonal = true;
    stack.setInputs(personal);
    EXPECT_TRUE(stack.canRemove(mara));

    MacMemberAvatarStack::Inputs withoutRemovals = inputsWith({ben}, true);
    withoutRemovals.takesRemovals = false;
    stack.setInputs(withoutRemovals);
    EXPECT_FALSE(stack.canEditMembers());
    EXPECT_FALSE(stack.canRemove(ben));
}

// The hover label is the first word of the trimmed name, then the email when the name is blank,
// then "Unnamed". The removal item trims only the outer spaces of the name, so a padded two-word
// name keeps its inner run of spaces.
TEST(MemberAvatarStackTest, HoverLabelsAndTexts)
{
    const struct {
        std::optional<QString> name;
        std::optional<QString> email;
        const char *hover;
        const char *removeItem;
    } cases[] = {
        {QStringLiteral("  Ada   Lovelace "), QStringLiteral("ada@example.com"), "Ada",
         "Remove Ada   Lovelace from Project"},
        {QStringLiteral("   "), QStringLiteral("blank@example.com"), "blank@example.com",
         "Remove blank@example.com from Project"},
        {std::nullopt, std::nullopt, "Unnamed", "Remove Unnamed from Project"},
    };
    for (const auto &c : cases) {
        Profile profile;
        profile.name = c.name;
        profile.email = c.email;
        EXPECT_EQ(MacMemberAvatarStack::hoverLabel(profile), QString::fromUtf8(c.hover));
        EXPECT_EQ(MacMemberAvatarStack::removeItemText(profile), QString::fromUtf8(c.removeItem));
    }
}

// Leaving a member clears the hover only if that member is still the hovered one. Here the later
// entry into the neighbour survives leaving the first, and only the hovered member shows a remove
// button.
TEST(MemberAvatarStackTest, LeavingAnAvatarKeepsANeighbourEnteredInBetweenHovered)
{
    const Profile ada = person(QStringLiteral("Ada"));
    const Profile ben = person(QStringLiteral("Ben"));
    MacMemberAvatarStack stack;
    stack.setInputs(inputsWith({ada, ben}, true));
    stack.enterMember(ada.id);
    stack.enterMember(ben.id);
    stack.leaveMember(ada.id);
    EXPECT_EQ(stack.hoveredId(), ben.id);
    EXPECT_TRUE(stack.showsRemoveButton(ben));
    EXPECT_FALSE(stack.showsRemoveButton(ada));
    stack.leaveMember(ben.id);
    EXPECT_FALSE(stack.hoveredId());
}

// Organisations compare as stored: a lower-case spelling, and a missing organisation, both count
// as external. Only an external candidate with an organisation gets a badge. Four rows in two
// groups give 4 × 30 + 40 = 160.
TEST(MemberAvatarStackTest, CandidatesSplitByTheViewersOrganisationAsStored)
{
    MacMemberAvatarStack::Inputs inputs = inputsWith({}, true);
    const Profile local = person(QStringLiteral("Local"));
    const Profile partner = person(QStringLiteral("Partner"), QStringLiteral("Acme"));
    const Profile noOrganization = person(QStringLiteral("Loose"), QString());
    const Profile lowerCase = person(QStringLiteral("Lower"), QStringLiteral("harborview"));
    inputs.candidates = {local, partner, noOrganization, lowerCase};
    MacMemberAvatarStack stack;
    stack.setInputs(inputs);
    EXPECT_EQ(namesOf(stack.localCandidates()), QStringList{"Local"});
    EXPECT_EQ(namesOf(stack.externalCandidates()), (QStringList{"Partner", "Loose", "Lower"}));
    EXPECT_EQ(stack.candidateBadge(partner), QStringLiteral("Acme"));
    EXPECT_EQ(stack.candidateBadge(noOrganization), QString());
    EXPECT_EQ(stack.candidateBadge(local), QString());
    EXPECT_EQ(stack.candidatesListHeight(), 4 * 30 + 40);

    inputs.candidates = {local, local};
    stack.setInputs(inputs);
    // One group only: 2 × 30 + 16 = 76.
    EXPECT_EQ(stack.candidatesListHeight(), 2 * 30 + 16);
    inputs.candidates = QList<Profile>(20, partner);
    stack.setInputs(inputs);
    // Twenty rows would give 616, capped at 300.
    EXPECT_EQ(stack.candidatesListHeight(), 300);

    // A viewer without an organisation lists candidates without one as local.
    inputs.viewerOrgName.reset();
    Profile unaffiliated = person(QStringLiteral("Free"));
    // person() sets the default organisation, so it is reset to absent here.
    unaffiliated.organizationName.reset();
    inputs.candidates = {unaffiliated};
    stack.setInputs(inputs);
    EXPECT_EQ(namesOf(stack.localCandidates()), QStringList{"Free"});
}

// Starting a pick asks once for fresh candidates. Picking reports the id once and ends picking.
// Asking to remove a manager opens no confirmation. Confirming twice reports one removal, after
// which the title and message return to their generic forms. A cancelled and dismissed request
// reports nothing, and a mutation in progress refuses a new pick.
TEST(MemberAvatarStackTest, PickingAndRemovingReportTheChoiceOnceAndResetTheirState)
{
    const Profile ada = person(QStringLiteral("Ada"));
    const Profile mara = manager(QStringLiteral("Mara"));
    const Profile candidate = person(QStringLiteral("Cleo"));
    MacMemberAvatarStack::Inputs inputs = inputsWith({ada, mara}, true);
    inputs.candidates = {candidate};
    MacMemberAvatarStack stack;
    stack.setInputs(inputs);
    QSignalSpy refreshes(&stack, &MacMemberAvatarStack::refreshCandidatesRequested);
    QSignalSpy added(&stack, &MacMemberAvatarStack::addRequested);
    QSignalSpy removed(&stack, &MacMemberAvatarStack::removeRequested);

    stack.beginPicking();
    EXPECT_TRUE(stack.isPicking());
    EXPECT_EQ(refreshes.count(), 1);
    stack.pickCandidate(candidate.id);
    EXPECT_FALSE(stack.isPicking());
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<QUuid>(), candidate.id);

    EXPECT_EQ(stack.removeConfirmTitle(), QStringLiteral("Remove from project?"));
    stack.requestRemoval(mara.id);
    EXPECT_FALSE(stack.isRemoveConfirmPresented());
    stack.requestRemoval(ada.id);
    EXPECT_TRUE(stack.isRemoveConfirmPresented());
    EXPECT_EQ(stack.removeConfirmTitle(), QStringLiteral("Remove Ada from this project?"));
    stack.confirmRemoval();
    stack.confirmRemoval();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).value<QUuid>(), ada.id);
    EXPECT_EQ(stack.removeConfirmTitle(), QStringLiteral("Remove from project?"));
    EXPECT_EQ(stack.removeConfirmMessage(), QStringLiteral("Project access will be updated."));
    stack.dismissRemoveConfirm();
    EXPECT_FALSE(stack.isRemoveConfirmPresented());

    stack.requestRemoval(ada.id);
    stack.cancelRemoval();
    stack.dismissRemoveConfirm();
    stack.confirmRemoval();
    EXPECT_EQ(removed.count(), 1);

    inputs.isMutating = true;
    stack.setInputs(inputs);
    stack.beginPicking();
    EXPECT_FALSE(stack.isPicking());
}

// The view's lists follow the stack row by row: hovering redraws the hovered member's cell only,
// and a member joining inserts one cell and pushes the last visible one behind the chip.
TEST(MemberAvatarStackTest, TheViewsListsChangeByIdWithoutAReset)
{
    QList<Profile> members = people(5);
    MacMemberAvatarStack stack;
    stack.setInputs(inputsWith(members, true));
    // The model the view draws the visible avatars from.
    MacMemberAvatarListModel &cells = *stack.visibleRows();
    // Fatal mode aborts the test as soon as the model breaks a model rule during any change below.
    QAbstractItemModelTester tester(&cells, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(cells.rowCount(), 5);
    QSignalSpy changed(&cells, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&cells, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&cells, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&cells, &QAbstractItemModel::modelReset);

    // The view passes ids as upper-case text without braces; only the hovered row, 2, is redrawn.
    stack.enterMemberById(members[2].id.toString(QUuid::WithoutBraces).toUpper());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 2);
    EXPECT_TRUE(cells.index(2).data(MacMemberAvatarListModel::showsRemoveButtonRole).toBool());

    changed.clear();
    // Seven members now: the newcomer takes row 0, making six visible, and the appended member is
    // the one removable hidden row. That comes to one insertion and no removal.
    members.insert(0, person(QStringLiteral("Newcomer")));
    members.append(person(QStringLiteral("Last")));
    stack.setInputs(inputsWith(members, true));
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(removed.size(), 0);
    EXPECT_EQ(cells.index(0).data(MacMemberAvatarListModel::displayNameRole).toString(), QStringLiteral("Newcomer"));
    EXPECT_EQ(stack.removableHiddenRows()->rowCount(), 1);
    EXPECT_EQ(resets.size(), 0);
}
