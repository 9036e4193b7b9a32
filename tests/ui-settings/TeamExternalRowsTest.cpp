// The Team page's external collaborators and inviting organisations as drawn: order, names,
// initials, pills, e-mail lines, resend and busy rows, which photos may load, and the
// invitation rows.

#include "ui/settings/MacTeamSettingsPage.h"

#include <gtest/gtest.h>

namespace {

// Optional membership and organization stay unset when omitted, which lets the rows' fallbacks be
// exercised.
TeamExternalMember collaborator(int n, const QString &name, const QString &email, const QString &status,
                                std::optional<QString> membership, std::optional<QString> organization = {},
                                const QString &avatar = {})
{
    TeamExternalMember m;
    // The id's last group is n padded with zeros to 12 digits, so each n gives a distinct id; for
    // example, n = 3 ends in 000000000003.
    m.id = QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    m.name = name;
    m.email = email;
    m.status = status;
    m.membershipStatus = std::move(membership);
    m.organizationName = std::move(organization);
    m.avatar = avatar;
    return m;
}

} // namespace

TEST(TeamExternalRows, CollaboratorsAsDrawn)
{
    const QString accepted = QStringLiteral("accepted");
    const QString pending = QStringLiteral("pending");
    // The expected table below traces these inputs. "  Acme  " shows as the pill "Acme", while a
    // blank or missing organization shows "External". Only the https avatar with a host is kept;
    // the file, javascript and host-less https values come out empty. Member 5's padded
    // placeholder name gives way to its e-mail, which then leaves its e-mail line empty. Members 6
    // and 7 have no e-mail and keep their names.
    const QList<TeamExternalMember> members{
        collaborator(1, "bob", "bob@x.test", "active", accepted, QStringLiteral("  Acme  "),
                     "https://img.test/bob.png"),
        collaborator(2, "Alice", "alice@x.test", "pending", pending, std::nullopt, "file:///etc/passwd"),
        collaborator(3, "alice", "alice2@x.test", "active", accepted, QStringLiteral("   "), "javascript:alert(1)"),
        collaborator(4, "Carl", "carl@x.test", "active", std::nullopt, {}, "https://"),
        collaborator(5, "  Unknown ", "ζeta@x.test", "active", pending),
        collaborator(6, "unknown", "", "active", pending),
        collaborator(7, "Unknown", "", "active", std::nullopt),
    };
    // The second argument marks bob, member 1, as the busy row.
    const QList<MacExternalMemberRow> rows = MacTeamSettingsPage::externalRows(members, members[0].id);

    struct Expected {
        const char *name;
        const char *initial;
        const char *pill;
        bool awaiting;
        const char *email;
        bool canResend;
        const char *avatar;
    };
    // Accepted first, then the rest, each by name ignoring case with ties in list order.
    const Expected expected[] = {
        {"alice", "A", "External", false, "alice2@x.test", false, ""},
        {"bob", "B", "Acme", false, "bob@x.test", false, "https://img.test/bob.png"},
        {"Alice", "A", "External", false, "alice@x.test", true, ""},
        {"Carl", "C", "External", false, "carl@x.test", false, ""},
        {"unknown", "U", "External", true, "", false, ""},
        {"Unknown", "U", "External", false, "", false, ""},
        // Greek after Latin in any collation; one grapheme, upper-cased.
        {"ζeta@x.test", "Ζ", "External", true, "", false, ""},
    };
    // The counts must match before indexing, or expected[i] would run past the table.
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Expected &e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(rows[i].name, QString::fromUtf8(e.name));
        EXPECT_EQ(rows[i].initial, QString::fromUtf8(e.initial));
        EXPECT_EQ(rows[i].organizationPill, QString::fromUtf8(e.pill));
        EXPECT_EQ(rows[i].showsAwaitingResponse, e.awaiting);
        EXPECT_EQ(rows[i].email, QString::fromUtf8(e.email));
        EXPECT_EQ(rows[i].canResend, e.canResend);
        EXPECT_EQ(rows[i].avatar, QString::fromUtf8(e.avatar));
        // Only the row whose id was passed as busy reports busy.
        EXPECT_EQ(rows[i].isBusy, rows[i].name == u"bob");
    }
    // rows[1] is bob after sorting; the revoke texts use the name as displayed.
    EXPECT_EQ(rows[1].revokeHelp, QStringLiteral("Revoke bob's access"));
    EXPECT_EQ(rows[1].revokeTitle, QStringLiteral("Remove bob?"));
}

TEST(TeamExternalRows, InvitationsPendingFirstAndOneRowPerName)
{
    // "alpha" appears twice, once pending and once accepted, and yields a single row that counts
    // as pending. Pending rows come first by name ignoring case, so the order is alpha, Gamma,
    // Beta.
    const QList<InvitingOrganization> organizations{
        {"Beta", "accepted"}, {"alpha", "pending"}, {"Gamma", "pending"}, {"alpha", "accepted"}};
    const QList<MacInvitingOrganizationRow> rows = MacTeamSettingsPage::invitingRows(organizations);
    EXPECT_EQ(rows, (QList<MacInvitingOrganizationRow>{{"alpha", true}, {"Gamma", true}, {"Beta", false}}));
}

namespace {

// Any field may be left unset so the roster's fallbacks for missing names, e-mails, roles and
// statuses are covered.
Profile rosterPerson(int n, std::optional<QString> name, std::optional<QString> email,
                     std::optional<Profile::Role> role, std::optional<Profile::Status> status)
{
    Profile p;
    p.id = QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
    p.name = std::move(name);
    p.email = std::move(email);
    p.role = role;
    p.status = status;
    return p;
}

} // namespace

// The Members card's rows: order, e-mail lines, pills, role picker or text, resend and remove.
TEST(TeamRosterRows, MembersAndInviteesAsDrawn)
{
    using Role = Profile::Role;
    using Status = Profile::Status;
    const QList<Profile> members{
        rosterPerson(1, QStringLiteral("Ada"), QStringLiteral("ada@x.test"), Role::pm, Status::active),
        rosterPerson(2, QStringLiteral("Aaron"), QStringLiteral("aaron@x.test"), Role::pm, Status::pending),
        rosterPerson(3, QStringLiteral("bea"), QStringLiteral("bea@x.test"), std::nullopt, std::nullopt),
        rosterPerson(4, std::nullopt, QStringLiteral("nameless@x.test"), Role::member, Status::active),
        rosterPerson(5, QStringLiteral("Cy"), std::nullopt, Role::member, Status::expired),
        rosterPerson(6, QStringLiteral("Ben"), QStringLiteral(""), Role::member, Status::active),
    };
    const QUuid me = members[0].id;
    // Ada, the first person, is the signed-in user, and Ben, the sixth, is the busy row.
    const QList<MacTeamRosterRow> rows = MacTeamSettingsPage::rosterRows(members, me, members[5].id);

    struct Expected {
        const char *name;
        const char *emailLine;
        bool isSelf;
        const char *pill;
        const char *tint;
        bool canResend;
        bool showsRoleMenu;
        int roleIndex;
        const char *roleText;
        bool canRemove;
        bool isBusy;
    };
    // Active people first (an unset status is active), by name ignoring case; then the invitees.
    const Expected expected[] = {
        {"Ada", "ada@x.test", true, "", "", false, false, 0, "Manager", false, false},
        {"bea", "bea@x.test", false, "", "", false, true, 1, "Member", true, false},
        {"Ben", "", false, "", "", false, true, 1, "Member", true, true},
        {"nameless@x.test", "", false, "", "", false, true, 1, "Member", true, false},
        {"Aaron", "aaron@x.test", false, "Pending", "warning", true, false, 0, "Manager", true, false},
        {"Cy", "", false, "Expired", "danger", true, false, 1, "Member", true, false},
    };
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Expected &e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(rows[i].name, QString::fromUtf8(e.name));
        EXPECT_EQ(rows[i].emailLine, QString::fromUtf8(e.emailLine));
        EXPECT_EQ(rows[i].isSelf, e.isSelf);
        EXPECT_EQ(rows[i].statusPill, QString::fromUtf8(e.pill));
        EXPECT_EQ(rows[i].statusTint, QString::fromUtf8(e.tint));
        EXPECT_EQ(rows[i].canResend, e.canResend);
        EXPECT_EQ(rows[i].showsRoleMenu, e.showsRoleMenu);
        EXPECT_EQ(rows[i].roleIndex, e.roleIndex);
        EXPECT_EQ(rows[i].roleText, QString::fromUtf8(e.roleText));
        // The manager flag is checked against index 0 rather than stored in the table, so the two
        // can never disagree.
        EXPECT_EQ(rows[i].roleIsManager, e.roleIndex == 0);
        EXPECT_EQ(rows[i].canRemove, e.canRemove);
        EXPECT_EQ(rows[i].isBusy, e.isBusy);
        EXPECT_EQ(rows[i].removeHelp, QStringLiteral("Remove %1 from the organization").arg(rows[i].name));
        EXPECT_EQ(rows[i].removeTitle, QStringLiteral("Remove %1?").arg(rows[i].name));
    }
}
