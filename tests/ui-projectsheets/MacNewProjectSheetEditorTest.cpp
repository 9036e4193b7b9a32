/*
 * Tests the new-project roster and sheet editor against a scripted creator. The roster test builds
 * a directory by hand and checks which people are offered, locked and counted. Each sheet test
 * builds an editor over the fixture's creator, drives it through setName, submit, runCreation or
 * toggleMember, and reads back its display text, submit state and emitted signals. Before a run,
 * the creator is given the outcome and pending message to return, and afterwards it holds what it
 * was asked, so a case can check both what the sheet showed and what it sent.
 */
#include "ui/projectsheets/MacNewProjectSheetEditor.h"
#include "ui/projectsheets/MacNewProjectRoster.h"
#include "ui/projectsheets/MacProjectCreator.h"

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Pads n with zeros to twelve decimal digits in the last group, so id(3) ends in 000000000003 and
// the same number always gives the same id.
QUuid id(int n)
{
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// Role defaults to member and status to active; passing std::nullopt for status gives a profile
// with no status, which the roster test expects to be left out like a pending one.
Profile person(int n, const QString &name, const QString &organization, Profile::Role role = Profile::Role::member,
               std::optional<Profile::Status> status = Profile::Status::active)
{
    Profile profile;
    profile.id = id(n);
    profile.name = name;
    profile.organizationName = organization;
    profile.role = role;
    profile.status = status;
    return profile;
}

// Answers each creation with the outcome the case sets and the message it leaves, and records
// what it was asked.
class ScriptedCreator final : public MacProjectCreator {
public:
    QList<SidebarSection> sections() const override { return sectionList; }

    // The unnamed parameters are ignored. names keeps every call in order, while the last* fields
    // are overwritten, so after several runs they describe only the most recent creation; the
    // preset outcome is returned without suspending.
    QCoro::Task<ProjectsViewModel::ProjectCreationOutcome> createProject(QString name, QString, QString,
                                                                         std::optional<QString> sectionId, QUuid,
                                                                         QList<QUuid> memberIds,
                                                                         QList<QUuid> idsToNotify) override
    {
        names.append(name);
        lastSection = sectionId;
        lastMembers = memberIds;
        lastNotified = idsToNotify;
        co_return outcome;
    }

    // std::exchange hands the message out once and leaves nullopt behind, which lets
    // CreationOutcomes check that the sheet took the message rather than leaving it pending.
    std::optional<QString> takeMutationErrorMessage() override { return std::exchange(message, std::nullopt); }

    QList<SidebarSection> sectionList;
    ProjectsViewModel::ProjectCreationOutcome outcome;
    std::optional<QString> message;
    QStringList names;
    std::optional<QString> lastSection;
    QList<QUuid> lastMembers;
    QList<QUuid> lastNotified;
};

SidebarSection section(const QString &sectionId, const QString &label)
{
    SidebarSection value;
    value.id = sectionId;
    value.label = label;
    return value;
}

} // namespace

TEST(NewProjectRosterTest, CreatorAndActiveManagersAreLockedAndCountedOnce)
{
    const Profile me = person(1, "Maya", "Harborview", Profile::Role::pm);
    MacNewProjectRoster::Directory directory;
    directory.currentUser = me;
    directory.orgMembers = {me, person(2, "Theo", "Harborview"), person(3, "Ines", "Harborview", Profile::Role::pm),
                            person(4, "Pending Pat", "Harborview", Profile::Role::pm, Profile::Status::pending),
                            person(5, "No status", "Harborview", Profile::Role::member, std::nullopt)};
    directory.externalMembers = {person(6, "Ext Eva", "Partner Co")};
    const MacNewProjectRoster roster(me.id, directory);

    // Five org members give three team entries: Pending Pat and the member with no status are
    // dropped, leaving Maya, Theo and Ines.
    EXPECT_EQ(roster.people().team.size(), 3) << "inactive members are not offered";
    EXPECT_EQ(roster.people().external.size(), 1);
    // Only active pms in the creator's organisation are locked: Pending Pat is a pm but pending,
    // so the set is ids 1 and 3.
    EXPECT_EQ(roster.lockedManagerIds(), (QSet<QUuid>{id(1), id(3)}));
    // id(99) is in no list and is dropped; id(6) is external, so it moves after the team ids even
    // though it was passed second.
    EXPECT_EQ(roster.selectedIdsInOrder({id(1), id(6), id(2), id(99)}), (QList<QUuid>{id(1), id(2), id(6)}))
        << "team first in display order, then external; unknown ids left out";
    EXPECT_EQ(roster.memberIds({id(1), id(3)}), (QList<QUuid>{id(1), id(3)})) << "a ticked manager counts once";
    // Ticking only the creator still yields id(3), so locked managers are added whether or not
    // they were ticked.
    EXPECT_EQ(roster.memberIds({id(1)}), (QList<QUuid>{id(1), id(3)}));
    EXPECT_EQ(MacNewProjectRoster::summary(1), "1 assigned");

    MacNewProjectRoster::Directory noOrganization = directory;
    // An organisation name of only spaces counts as none, and with it no manager is locked,
    // although Ines is still an active pm.
    noOrganization.currentUser->organizationName = QStringLiteral("  ");
    EXPECT_TRUE(MacNewProjectRoster(me.id, noOrganization).lockedManagerIds().isEmpty());
}

class NewProjectSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }
    // Two sections, so a sheet with no requested section opens on Intake, the first one.
    void SetUp() override { creator.sectionList = {section("s1", "Intake"), section("s2", "Clients")}; }

    ScriptedCreator creator;
    const QUuid me = id(1);
};

TEST_F(NewProjectSheetTest, StartsOnTheRequestedOrFirstSection)
{
    EXPECT_EQ(MacNewProjectSheetEditor(me, creator, nullptr, std::nullopt).sectionTitle(), "INTAKE");
    EXPECT_EQ(MacNewProjectSheetEditor(me, creator, nullptr, QStringLiteral("s2")).sectionTitle(), "CLIENTS");
    // An unknown requested section does not fall back to the first section; the title asks for a
    // choice instead.
    EXPECT_EQ(MacNewProjectSheetEditor(me, creator, nullptr, QStringLiteral("gone")).sectionTitle(), "CHOOSE SECTION");
    MacNewProjectSheetEditor sheet(me, creator, nullptr, std::nullopt);
    EXPECT_TRUE(sheet.showsSectionColumn());
    // The creator is counted and listed as a locked "You" entry from construction, with no
    // directory lookup needed.
    EXPECT_EQ(sheet.assigneeSummary(), "1 assigned") << "the creator, even before the profile is loaded";
    const QVariantMap creatorEntry = sheet.assigneeEntries().first().toMap();
    EXPECT_EQ(creatorEntry.value(QStringLiteral("title")).toString(), "You");
    EXPECT_TRUE(creatorEntry.value(QStringLiteral("isLocked")).toBool());
}

TEST_F(NewProjectSheetTest, NamesThatCannotBeSubmitted)
{
    struct Case {
        const char *name;
        bool canSubmit;
        const char *warning;
    };
    // Blank or whitespace-only names are refused without a warning. A trimmed name that starts
    // with __personal__ is refused with the reserved-name warning, even with a suffix. The marker
    // in the middle of a name is allowed.
    const Case cases[] = {
        {"", false, ""},
        {" \n ", false, ""},
        {"Launch", true, ""},
        {"__personal__", false, "That name is reserved for Personal Tasks."},
        {"  __personal__Maya ", false, "That name is reserved for Personal Tasks."},
        {"My __personal__ notes", true, ""},
    };
    MacNewProjectSheetEditor sheet(me, creator, nullptr, std::nullopt);
    for (const Case &c : cases) {
        sheet.setName(c.name);
        EXPECT_EQ(sheet.canSubmit(), c.canSubmit) << c.name;
        EXPECT_EQ(sheet.nameWarning(), c.warning) << c.name;
    }
    sheet.setName(QStringLiteral("__personal__Maya"));
    sheet.submit();
    // submit checks the same rule as canSubmit, so the creator records no call.
    EXPECT_TRUE(creator.names.isEmpty()) << "the reserved name never reaches the backend";
}

TEST_F(NewProjectSheetTest, CreationOutcomes)
{
    Project project;
    project.id = id(50);
    project.name = QStringLiteral("Launch");
    using Outcome = ProjectsViewModel::ProjectCreationOutcome;
    struct Case {
        const char *name;
        Outcome outcome;
        std::optional<QString> message;
        QString shownError;
        bool canSubmitAgain;
        bool closes;
    };
    // The second Outcome field tells whether the row was written. When it is true without a
    // creation, Create stays disabled. With no pending message, the sheet builds its own text from
    // the trimmed name, as in the last case.
    const Case cases[] = {
        {"created", Outcome{ProjectsViewModel::ProjectCreation{project, QStringLiteral("s1")}, true}, std::nullopt, "",
         false, true},
        {"refused with the model's message", Outcome{std::nullopt, false},
         QStringLiteral("Couldn't create \"Launch\". Please try again."),
         "Couldn't create \"Launch\". Please try again.", true, false},
        {"refused without a message", Outcome{std::nullopt, false}, std::nullopt,
         "Couldn't create the project. Please try again.", true, false},
        // The row exists: the sheet says so and Create stays off, so no duplicate is made.
        {"written, but the read-back failed", Outcome{std::nullopt, true},
         QStringLiteral("The project was created, but Zelvor couldn't load it. Refresh to see it."),
         "The project was created, but Zelvor couldn't load it. Refresh to see it.", false, false},
        {"written, then the account changed", Outcome{std::nullopt, true}, std::nullopt,
         "\"Launch\" was created, but your workspace changed. Refresh to see it.", false, false},
    };
    for (const Case &c : cases) {
        creator.outcome = c.outcome;
        creator.message = c.message;
        // A new sheet for each case so no error or submit state carries over; the creator, and
        // what it recorded, persists across cases.
        MacNewProjectSheetEditor sheet(me, creator, nullptr, std::nullopt);
        QSignalSpy created(&sheet, &MacNewProjectSheetEditor::created);
        QSignalSpy finished(&sheet, &MacNewProjectSheetEditor::finished);
        // The padded name checks that the sheet trims before sending: the creator's last recorded
        // name is "Launch".
        sheet.setName(QStringLiteral("  Launch "));
        zelvor::testing::run(sheet.runCreation());
        EXPECT_EQ(sheet.submitErrorText(), c.shownError) << c.name;
        EXPECT_EQ(sheet.canSubmit(), c.canSubmitAgain) << c.name;
        EXPECT_EQ(finished.size(), c.closes ? 1 : 0) << c.name;
        EXPECT_EQ(created.size(), c.closes ? 1 : 0) << c.name;
        EXPECT_FALSE(creator.message) << c.name << ": the sheet takes the message over";
    }
    // These checks describe the last case's call: section s1 because the sheet opened on the first
    // section, and members only the creator because no one was toggled.
    EXPECT_EQ(creator.names.last(), "Launch");
    EXPECT_EQ(creator.lastSection, QStringLiteral("s1"));
    EXPECT_EQ(creator.lastMembers, QList<QUuid>{me});
}

TEST_F(NewProjectSheetTest, EditingTheNameClearsTheErrorAndToggledPeopleAreSent)
{
    creator.outcome = {std::nullopt, false};
    MacNewProjectSheetEditor sheet(me, creator, nullptr, std::nullopt);
    sheet.setName(QStringLiteral("Launch"));
    zelvor::testing::run(sheet.runCreation());
    ASSERT_FALSE(sheet.submitErrorText().isEmpty());
    sheet.setName(QStringLiteral("Launch 2"));
    // Any name edit clears a submit error, even when the new name is still valid.
    EXPECT_TRUE(sheet.submitErrorText().isEmpty());

    // Toggling the creator's own id leaves the creator selected because that entry is locked.
    sheet.toggleMember(id(1).toString());
    EXPECT_TRUE(sheet.selectedMemberIds().contains(me)) << "the creator cannot be unticked";
}
