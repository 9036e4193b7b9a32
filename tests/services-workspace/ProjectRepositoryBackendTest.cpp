// Project queries, creation, edits, membership and deletion against the local backend.
#include "WorkspaceBackendFixture.h"
#include "support/LogCapture.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/UuidText.h"
#include "services/workspace/ProjectRepository.h"

#include <QtCore/QFile>

using namespace zelvor::testing;
using zelvor::backend::BackendError;

namespace {

// Runs a project mutation that must fail with ProjectMutationError and returns its kind. Other
// exceptions pass through, and a success throws runtime_error so the test fails.
ProjectMutationError::Kind mutationErrorOf(QCoro::Task<Project> &&task)
{
    try {
        run(std::move(task));
    } catch (const ProjectMutationError &error) {
        return error.kind();
    }
    throw std::runtime_error("no project mutation error");
}

// The same as mutationErrorOf, for deletions that return nothing.
ProjectMutationError::Kind deletionErrorOf(QCoro::Task<void> &&task)
{
    try {
        run(std::move(task));
    } catch (const ProjectMutationError &error) {
        return error.kind();
    }
    throw std::runtime_error("the deletion was reported as done");
}

// Ids in list order, used for index and containment checks.
QList<QUuid> idsOf(const QList<Project> &projects)
{
    QList<QUuid> ids;
    for (const Project &project : projects)
        ids.append(project.id);
    return ids;
}

// Adds helpers that create projects, people, tasks and attachment files against the local backend.
class ProjectRepositoryTest : public WorkspaceBackendTest {
protected:
    // A team project created by the owner in the fixture's organisation, with no icon or colour
    // and the given extra members. run blocks until it is stored.
    static Project teamProject(const QString &name, const QList<QUuid> &members = {})
    {
        return run(ProjectRepository(owner()).createProject(name, std::nullopt, std::nullopt, ownerId(), members,
                                                            organization()));
    }

    // A person of the organisation with a session of their own and no personal rows yet.
    static std::pair<QUuid, std::unique_ptr<zelvor::backend::BackendClient>> freshPerson()
    {
        // Each call uses a new email, so each call makes a new person. The person signs in with
        // the shared test password.
        const QString email = uniqueEmail(QStringLiteral("bucket"));
        const QUuid id = createPerson(QStringLiteral("Bea Bucket"), organization(), email, password());
        return {id, signIn(email, password())};
    }

    // A task of the project with one attachment file uploaded by `uploader`.
    static QString attachFile(zelvor::backend::BackendClient &uploader, const QUuid &projectId)
    {
        // The task row goes in directly through the fixture, bypassing the repositories. Its id is
        // read from the returned JSON.
        const Json task = insertRow(QStringLiteral("tasks"),
                                    {{"title", "With file"}, {"project_id", UuidText::lowerUtf8(projectId)}});
        const QString taskId = QString::fromStdString(task["id"].get<std::string>());
        // The path is the task id followed by a random name, so each call gives a separate file in
        // the task's folder.
        const QString path = taskId + u'/' + UuidText::lower(QUuid::createUuid()) + QStringLiteral(".txt");
        zelvor::backend::StorageFileOptions options;
        options.contentType = QStringLiteral("text/plain");
        // The upload goes through the uploader's own client, so owner and member calls upload as
        // different people.
        run(uploader.storage(QStringLiteral("task-attachments")).upload(path, QByteArrayLiteral("notes"), options));
        // The metadata row links the file to the task; its size of 5 matches the bytes of "notes".
        insertRow(QStringLiteral("task_attachments"),
                  {{"task_id", taskId.toStdString()},
                   {"original_name", "notes.txt"},
                   {"storage_path", path.toStdString()},
                   {"mime_type", "text/plain"},
                   {"size_bytes", 5}});
        return path;
    }

    static bool fileExists(const QString &path)
    {
        // Checks the local storage directory on disk rather than asking the backend.
        return QFile::exists(DemoBackend::storageDir() + QStringLiteral("/task-attachments/") + path);
    }

    // Reads every bucket-named project with the service client, then keeps the rows whose first
    // member id equals the given id in lowercase text. Rows that list the person further back are
    // not counted.
    static QList<Json> bucketRowsOf(const QUuid &ownerId)
    {
        auto query = service().from(QStringLiteral("projects"));
        query.select().eq(QStringLiteral("name"), QStringLiteral("__personal__"));
        QList<Json> rows;
        for (const Json &row : run(service().rest().execute(query)).body.toJson()) {
            if (row["member_ids"].front() == UuidText::lowerUtf8(ownerId))
                rows.append(row);
        }
        return rows;
    }
};

} // namespace

TEST_F(ProjectRepositoryTest, ListsActiveProjectsNewestFirstAndTeamProjectsByName)
{
    // Created in this order, so newer is created after older; the third is archived before the
    // lists are read.
    const Project older = teamProject(unique(QStringLiteral("B list")));
    const Project newer = teamProject(unique(QStringLiteral("A list")));
    const Project archived = teamProject(unique(QStringLiteral("C list")));
    ProjectRepository repo(owner());
    run(repo.setArchived(archived.id, true));
    // A personal project, which should appear among the active projects but not among the team
    // projects.
    const Project personal = run(repo.createPersonalProject(unique(QStringLiteral("Own list")), QStringLiteral("📚"),
                                                            QStringLiteral("bg-rose-500"), ownerId()));

    const QList<QUuid> active = idsOf(run(repo.fetchActiveProjects()));
    // The active list puts newer before older, includes the personal project and leaves out the
    // archived one.
    EXPECT_LT(active.indexOf(newer.id), active.indexOf(older.id));
    EXPECT_TRUE(active.contains(personal.id));
    EXPECT_FALSE(active.contains(archived.id));

    const QList<Project> team = run(repo.fetchTeamProjects());
    const QList<QUuid> teamIds = idsOf(team);
    // The team list keeps archived projects, leaves out personal ones and is sorted by name.
    EXPECT_TRUE(teamIds.contains(archived.id));
    EXPECT_FALSE(teamIds.contains(personal.id));
    EXPECT_LT(teamIds.indexOf(newer.id), teamIds.indexOf(older.id));
    for (qsizetype i = 1; i < team.size(); ++i)
        EXPECT_LE(team[i - 1].name, team[i].name);
}

TEST_F(ProjectRepositoryTest, SearchMatchesLiterallyAndSkipsArchivedAndPersonalProjects)
{
    // An eight-character uuid prefix keeps this run's names apart, so the searches hit only these
    // projects.
    const QString marker = UuidText::lower(QUuid::createUuid()).left(8);
    // The name holds %, _ and a backslash. The next name would match too if those characters
    // worked as wildcards.
    const Project percent = teamProject(QStringLiteral("Q%1 50%_off\\").arg(marker));
    teamProject(QStringLiteral("Q%1 50 and more off").arg(marker));
    const Project second = teamProject(QStringLiteral("Q%1 zz plain").arg(marker));
    const Project archived = teamProject(QStringLiteral("Q%1 archived").arg(marker));
    ProjectRepository repo(owner());
    run(repo.setArchived(archived.id, true));
    run(repo.createPersonalProject(QStringLiteral("Q%1 personal").arg(marker), QStringLiteral("📚"),
                                   QStringLiteral("bg-rose-500"), ownerId()));

    // The surrounding spaces do not stop the match, and only the project whose name holds the
    // characters literally comes back.
    EXPECT_EQ(idsOf(run(repo.searchProjects(QStringLiteral(" %_off\\ "), 8))), QList<QUuid>{percent.id});
    // A lowercase query matches all three active team projects whatever their case, skipping the
    // archived and personal ones. The plain one comes last, as name order puts it.
    const QList<Project> all = run(repo.searchProjects(QStringLiteral("q") + marker, 8));
    EXPECT_EQ(all.size(), 3);
    EXPECT_EQ(all.last().id, second.id);
    // The limit caps the number of matches.
    EXPECT_EQ(run(repo.searchProjects(QStringLiteral("Q") + marker, 2)).size(), 2);

    auto offline = unreachableClient();
    // A whitespace-only query returns empty without reaching the unreachable backend.
    EXPECT_TRUE(run(ProjectRepository(*offline).searchProjects(QStringLiteral(" \n "), 8)).isEmpty());
}

TEST_F(ProjectRepositoryTest, SearchTakesAStarLiterally)
{
    const QString marker = UuidText::lower(QUuid::createUuid()).left(8);
    const Project starred = teamProject(QStringLiteral("S%1 *Launch* [EU]").arg(marker));
    teamProject(QStringLiteral("S%1 Launch EU").arg(marker));
    ProjectRepository repo(owner());

    // Star and brackets match as text in a lowercased query. "*launch*x" matches nothing, so a
    // star is not a wildcard.
    EXPECT_EQ(idsOf(run(repo.searchProjects(QStringLiteral("%1 *launch* [eu]").arg(marker), 1))),
              QList<QUuid>{starred.id});
    EXPECT_TRUE(run(repo.searchProjects(QStringLiteral("%1 *launch*x").arg(marker), 8)).isEmpty());
}

TEST_F(ProjectRepositoryTest, FetchesOneProjectOrFails)
{
    const Project project = teamProject(unique(QStringLiteral("Single")));
    // A member can read the project, and an unknown id throws.
    EXPECT_EQ(run(ProjectRepository(member()).fetchProject(project.id)).name, project.name);
    EXPECT_THROW(run(ProjectRepository(owner()).fetchProject(QUuid::createUuid())), BackendError);
}

TEST_F(ProjectRepositoryTest, TeamProjectsListTheCreatorFirstAndEachMemberOnce)
{
    ProjectRepository repo(owner());
    // The creator is given twice and the member twice, yet the stored list has the creator first
    // and then each member once.
    const Project project = run(repo.createProject(unique(QStringLiteral("Members")), std::nullopt, std::nullopt,
                                                   ownerId(), {memberId(), ownerId(), memberId()}, organization()));
    EXPECT_EQ(project.memberIds, (QList<QUuid>{ownerId(), memberId()}));
    // Icon and colour are nullopt when not given.
    EXPECT_EQ(project.icon, std::nullopt);
    EXPECT_EQ(project.color, std::nullopt);
    EXPECT_EQ(project.isPersonal, false);
    EXPECT_EQ(project.organizationName, organization());

    const Project dressed = run(repo.createProject(unique(QStringLiteral("Dressed")), QStringLiteral("🚀"),
                                                   QStringLiteral("bg-blue-500"), ownerId(), {}, organization()));
    EXPECT_EQ(dressed.icon, QStringLiteral("🚀"));
    EXPECT_EQ(dressed.color, QStringLiteral("bg-blue-500"));
}

TEST_F(ProjectRepositoryTest, PersonalProjectsAreValidatedBeforeAnythingIsSent)
{
    // An unreachable client shows that these checks fail before any request.
    auto offline = unreachableClient();
    ProjectRepository offlineRepo(*offline);
    // A whitespace-only name is refused as emptyName.
    EXPECT_EQ(mutationErrorOf(offlineRepo.createPersonalProject(QStringLiteral("  "), QStringLiteral("x"),
                                                                QStringLiteral("y"), ownerId())),
              ProjectMutationError::Kind::emptyName);
    // After trimming, the name matches the reserved name whatever its case, so it is refused.
    EXPECT_EQ(mutationErrorOf(offlineRepo.createPersonalProject(QStringLiteral(" __PERSONAL__ "), QStringLiteral("x"),
                                                                QStringLiteral("y"), ownerId())),
              ProjectMutationError::Kind::reservedPersonalName);

    ProjectRepository repo(owner());
    // A longer name that only starts with the reserved word is allowed, and it is stored trimmed.
    const QString name = unique(QStringLiteral("__personal__ notes"));
    const Project created =
        run(repo.createPersonalProject(QStringLiteral("  ") + name + QStringLiteral(" \n"), QStringLiteral("📚"),
                                       QStringLiteral("bg-rose-500"), ownerId()));
    EXPECT_EQ(created.name, name);
    EXPECT_EQ(created.isPersonal, true);
    // A personal project lists only its owner, has an empty website and links, and belongs to no
    // organisation.
    EXPECT_EQ(created.memberIds, QList<QUuid>{ownerId()});
    EXPECT_EQ(created.website, QString());
    EXPECT_EQ(created.links, QList<LinkEntry>{});
    EXPECT_EQ(created.organizationName, std::nullopt);

    // The same name again breaks the owner's unique personal names; the error comes through as sent.
    try {
        // An uppercase copy of the name clashes with the stored one. The error keeps the backend's
        // code, and isUniqueViolation recognises it.
        run(repo.createPersonalProject(name.toUpper(), QStringLiteral("📚"), QStringLiteral("bg-rose-500"), ownerId()));
        ADD_FAILURE() << "a duplicate personal project name was accepted";
    } catch (const BackendError &error) {
        EXPECT_EQ(error.code(), QStringLiteral("23505"));
        EXPECT_TRUE(ProjectRepository::isUniqueViolation(error));
    }
}

TEST_F(ProjectRepositoryTest, PersonalBucketIsCreatedFoundAndRestored)
{
    auto [personId, client] = freshPerson();
    ProjectRepository repo(*client);
    // A new person has no bucket yet, so the lookup gives nullopt.
    EXPECT_EQ(run(repo.fetchPersonalTaskBucket(personId)), std::nullopt);

    // The bucket is created with a fixed name, icon and colour, the personal flag, and the person
    // as its only member.
    const Project created = run(repo.ensurePersonalTaskBucket(personId));
    EXPECT_EQ(created.name, QStringLiteral("__personal__"));
    EXPECT_EQ(created.icon, QString::fromUtf8("\xF0\x9F\x93\x9D"));
    EXPECT_EQ(created.color, QStringLiteral("bg-violet-500"));
    EXPECT_EQ(created.isPersonal, true);
    EXPECT_EQ(created.memberIds, QList<QUuid>{personId});

    // A second ensure finds the same row instead of making another.
    EXPECT_EQ(run(repo.ensurePersonalTaskBucket(personId)).id, created.id);

    // Archived directly in the table; ensure then unarchives the same row, and the count shows no
    // second bucket was made.
    updateRows(QStringLiteral("projects"), QStringLiteral("id"), UuidText::lower(created.id), {{"is_archived", true}});
    const Project restored = run(repo.ensurePersonalTaskBucket(personId));
    EXPECT_EQ(restored.id, created.id);
    EXPECT_EQ(restored.isArchived, false);
    EXPECT_EQ(bucketRowsOf(personId).size(), 1);
}

TEST_F(ProjectRepositoryTest, BucketLookupKeepsOnlyRowsWhoseFirstMemberIsTheOwner)
{
    auto [personId, client] = freshPerson();
    // A bucket of the owner that also lists the person further back is not the person's.
    insertRow(QStringLiteral("projects"),
              {{"name", "__personal__"},
               {"member_ids", Json::array({UuidText::lowerUtf8(memberId()), UuidText::lowerUtf8(personId)})},
               {"is_personal", true}});
    EXPECT_EQ(run(ProjectRepository(service()).fetchPersonalTaskBucket(personId)), std::nullopt);
    const auto members = run(ProjectRepository(service()).fetchPersonalTaskBucket(memberId()));
    ASSERT_TRUE(members.has_value());
    // The member's lookup finds it because the member is listed first.
    EXPECT_EQ(members->memberIds->first(), memberId());
}

TEST_F(ProjectRepositoryTest, TwoClientsRacingForTheBucketEndWithOneBucket)
{
    auto [personId, first] = freshPerson();
    // A second session for the same person, signed in with the email of the first session's user.
    auto second = signIn(run(first->auth().user()).email.value_or(QString()), password());
    ProjectRepository one(*first);
    ProjectRepository other(*second);
    // Both look up before either inserts; the loser's insert hits the unique constraint.
    auto a = one.ensurePersonalTaskBucket(personId);
    auto b = other.ensurePersonalTaskBucket(personId);
    const Project fromA = run(std::move(a));
    const Project fromB = run(std::move(b));
    // Both calls end with the same id and the count shows one row, so the losing call must end up
    // returning the winner's row.
    EXPECT_EQ(fromA.id, fromB.id);
    EXPECT_EQ(bucketRowsOf(personId).size(), 1);
}

TEST_F(ProjectRepositoryTest, EditsReturnTheWholeStoredRow)
{
    ProjectRepository repo(owner());
    const Project project = teamProject(unique(QStringLiteral("Edits")), {memberId()});
    // Website and media are set directly in the table, outside the repository.
    updateRows(QStringLiteral("projects"), QStringLiteral("id"), UuidText::lower(project.id),
               {{"website", "https://example.com"}, {"media", "https://example.com/media"}});

    EXPECT_EQ(mutationErrorOf(repo.renameProject(project.id, QStringLiteral(" \t"))),
              ProjectMutationError::Kind::emptyName);
    // The name is stored trimmed.
    const Project renamed = run(repo.renameProject(project.id, QStringLiteral("  Renamed edits \n")));
    EXPECT_EQ(renamed.name, QStringLiteral("Renamed edits"));
    // Changed elsewhere meanwhile, and still in the answer.
    EXPECT_EQ(renamed.website, QStringLiteral("https://example.com"));

    // Each setter returns the whole stored row with the new value.
    EXPECT_EQ(run(repo.setHasTrackers(project.id, true)).hasTrackers, true);
    EXPECT_EQ(run(repo.setArchived(project.id, true)).isArchived, true);
    EXPECT_EQ(run(repo.setArchived(project.id, false)).isArchived, false);

    const QList<ProjectNote> notes{{QUuid::createUuid(), QStringLiteral("a")},
                                   {QUuid::createUuid(), QStringLiteral("b")}};
    const Project noted = run(repo.updateNotes(project.id, notes));
    EXPECT_EQ(noted.projectNotes, notes);
    // The text notes column joins the note texts with a newline: "a" and "b" give "a\nb", and an
    // empty list gives an empty string.
    EXPECT_EQ(noted.notes, QStringLiteral("a\nb"));
    const Project cleared = run(repo.updateNotes(project.id, {}));
    EXPECT_EQ(cleared.projectNotes, QList<ProjectNote>{});
    EXPECT_EQ(cleared.notes, QString());

    const QList<LinkEntry> links{{QStringLiteral("https://a.example"), QStringLiteral("A")},
                                 {QStringLiteral("https://b.example"), std::nullopt}};
    // Links come back as sent, including one without a label; an empty list clears them.
    EXPECT_EQ(run(repo.updateLinks(project.id, links)).links, links);
    EXPECT_EQ(run(repo.updateLinks(project.id, {})).links, QList<LinkEntry>{});

    const Project noWebsite = run(repo.clearLegacyLink(project.id, ProjectRepository::LegacyLink::website));
    EXPECT_EQ(noWebsite.website, QString());
    // Clearing the website leaves media untouched; media is cleared separately.
    EXPECT_EQ(noWebsite.media, QStringLiteral("https://example.com/media"));
    EXPECT_EQ(run(repo.clearLegacyLink(project.id, ProjectRepository::LegacyLink::media)).media, QString());

    // A missing id makes a setter throw BackendError.
    EXPECT_THROW(run(repo.setArchived(QUuid::createUuid(), true)), BackendError);
}

TEST_F(ProjectRepositoryTest, RenamingToTheBucketNameIsNotRefusedHere)
{
    ProjectRepository repo(owner());
    const Project project = run(repo.createPersonalProject(unique(QStringLiteral("Soon bucket")), QStringLiteral("📚"),
                                                           QStringLiteral("bg-rose-500"), ownerId()));
    const Project renamed = run(repo.renameProject(project.id, QStringLiteral("__personal__")));
    EXPECT_EQ(renamed.name, QStringLiteral("__personal__"));
    // Deleted so that no bucket-named project of the owner stays behind for other tests.
    run(repo.deleteProject(project.id));
}

TEST_F(ProjectRepositoryTest, MembershipChangesReportTheMemberListAndWhatWasCleared)
{
    const Project project = teamProject(unique(QStringLiteral("Membership")));
    ProjectRepository repo(owner());

    // An added member appears after the creator; an add never reports unassigned tasks.
    const auto added = run(repo.addMember(project.id, memberId()));
    EXPECT_TRUE(added.changed);
    EXPECT_EQ(added.projectId, project.id);
    EXPECT_EQ(added.userId, memberId());
    EXPECT_EQ(added.memberIds, (QList<QUuid>{ownerId(), memberId()}));
    EXPECT_EQ(added.tasksUnassigned, std::nullopt);

    // Adding the same member again reports no change and the same list.
    const auto again = run(repo.addMember(project.id, memberId()));
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.memberIds, added.memberIds);

    // A task assigned to the member, so the removal has something to unassign.
    insertRow(QStringLiteral("tasks"),
              {{"title", "Assigned"},
               {"project_id", UuidText::lowerUtf8(project.id)},
               {"assignee_ids", Json::array({UuidText::lowerUtf8(memberId())})}});
    // Only a manager of the project changes its members.
    EXPECT_THROW(run(ProjectRepository(member()).removeMember(project.id, ownerId())), BackendError);

    // The removal reports one task unassigned and nothing else cleared.
    const auto removed = run(repo.removeMember(project.id, memberId()));
    EXPECT_TRUE(removed.changed);
    EXPECT_EQ(removed.memberIds, QList<QUuid>{ownerId()});
    EXPECT_EQ(removed.tasksUnassigned, 1);
    EXPECT_EQ(removed.calendarItemsUnassigned, 0);
    EXPECT_EQ(removed.cycleTrackersUnassigned, 0);
    EXPECT_EQ(removed.calendarDeliveriesCancelled, 0);

    // Someone outside the organisation cannot be added.
    EXPECT_THROW(run(repo.addMember(project.id, DemoBackend::theo)), BackendError);
}

TEST_F(ProjectRepositoryTest, DeletingAProjectRemovesItsRowThenItsAttachmentFiles)
{
    ProjectRepository repo(owner());
    const Project empty = teamProject(unique(QStringLiteral("Empty")));
    run(repo.deleteProject(empty.id));
    // A project without tasks deletes directly.
    EXPECT_FALSE(rowOf(QStringLiteral("projects"), empty.id).has_value());

    const Project withFiles = teamProject(unique(QStringLiteral("Files")), {memberId()});
    // One task without a file plus two tasks with one file each, uploaded by the owner and by the
    // member.
    insertRow(QStringLiteral("tasks"), {{"title", "No file"}, {"project_id", UuidText::lowerUtf8(withFiles.id)}});
    const QString first = attachFile(owner(), withFiles.id);
    const QString second = attachFile(member(), withFiles.id);
    ASSERT_TRUE(fileExists(first) && fileExists(second));

    // The capture is active during the delete, and any repository warning is printed in the
    // failure message.
    LogCapture capture(QStringLiteral("ProjectRepository"));
    run(repo.deleteProject(withFiles.id));
    EXPECT_FALSE(rowOf(QStringLiteral("projects"), withFiles.id).has_value());
    // The files go after the row, removed by the person who deleted it.
    EXPECT_FALSE(fileExists(first));
    EXPECT_FALSE(fileExists(second));
    // No warnings means both files were removed without a reported problem.
    EXPECT_TRUE(capture.lines(QtWarningMsg).isEmpty()) << capture.lines(QtWarningMsg).join(u'\n').toStdString();
}

TEST_F(ProjectRepositoryTest, ARefusedDeletionKeepsTheProjectAndItsFiles)
{
    const Project project = teamProject(unique(QStringLiteral("Kept")), {memberId()});
    // The member uploads a file to the project, which must survive the refused delete.
    const QString path = attachFile(member(), project.id);

    // Members who do not manage the organisation may not delete team projects.
    ProjectRepository memberRepo(member());
    EXPECT_EQ(deletionErrorOf(memberRepo.deleteProject(project.id)),
              ProjectMutationError::Kind::projectDeletionRefused);
    EXPECT_TRUE(rowOf(QStringLiteral("projects"), project.id).has_value());
    EXPECT_TRUE(fileExists(path));

    ProjectRepository ownerRepo(owner());
    // An unknown id gives the same kind as a refusal.
    EXPECT_EQ(deletionErrorOf(ownerRepo.deleteProject(QUuid::createUuid())),
              ProjectMutationError::Kind::projectDeletionRefused);
}
