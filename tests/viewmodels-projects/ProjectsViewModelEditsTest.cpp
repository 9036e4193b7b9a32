// The sidebar list's project and section edits against the local backend: confirmed writes,
// the store's ledgers, refusals for members and the failure texts.
#include "ProjectsListFixture.h"

#include "platform/foundation/UuidText.h"
#include "services/workspace/ProjectRepository.h"
#include "services/workspace/SidebarSectionRepository.h"
#include "support/EventLoopWait.h"

namespace {

using zelvor::testing::run;

// Each test in this fixture starts from the shared scratch organization, and any project it
// creates must be named "Edit …" so that TearDown removes it. Sections and other rows are left to
// the base fixture.
class ProjectsEditTest : public ProjectsListTest {
protected:
    void TearDown() override
    {
        // The LIKE pattern matches any project name that starts with "Edit " in the scratch
        // organization. A test that creates a project under another name must delete it itself, as
        // the personal-bucket test does.
        sql(QStringLiteral("delete from public.projects where organization_name = '%1' and name like 'Edit %%'")
                .arg(organization().organization));
    }

    // Reads the name straight from the database, bypassing the list. An empty result, which is
    // what the query gives once the row is gone, becomes nullopt, so a deleted project reads as
    // absent.
    static std::optional<QString> storedName(const QUuid &id)
    {
        const QString name =
            sql(QStringLiteral("select name from public.projects where id = '%1'").arg(UuidText::lower(id)));
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    }

    // The column is spliced into the SQL as it is, so callers can pass an expression such as
    // array_to_string(project_ids, ',') and compare the joined text.
    static QString storedSection(const QString &id, const QString &column)
    {
        return sql(QStringLiteral("select %1 from public.sidebar_sections where id = '%2'").arg(column, id));
    }

    // Throws rather than returning an optional, so a test that expects the list to show a project
    // stops at once when it does not. The returned copy is the value that the edit calls receive.
    Project listedProject(const ProjectsViewModel &list, const QUuid &id)
    {
        const std::optional<Project> found = list.projectWithId(id);
        if (!found)
            throw std::runtime_error("the list does not show the project");
        return *found;
    }
};

} // namespace

TEST_F(ProjectsEditTest, ManagerCreatesAProjectIntoASectionWithMembersInOrder)
{
    // The section's entry is stored in upper case so the test can check that an existing entry is
    // kept as written while the new id is added in lower case.
    const QString section = insertSection(QStringLiteral("Intake"), 0, {organization().projectId.toUpper()});
    auto list = manager().makeList();
    const QUuid ana = ScratchOrganization::id(organization().ana);
    const QUuid ben = ScratchOrganization::id(organization().ben);

    // The name's surrounding spaces and newline are trimmed. The members {ben, ana, manager, ben}
    // come back as {manager, ben, ana}: the creator goes first, the repeated ben is dropped and
    // the remaining order is kept.
    const auto outcome =
        run(list->createProject(QStringLiteral("  Edit Launch \n"), QStringLiteral("rocket"), std::nullopt, section,
                                manager().id, {ben, ana, manager().id, ben}, QList<QUuid>{}));
    EXPECT_TRUE(outcome.rowWritten);
    const auto &created = outcome.creation;
    ASSERT_TRUE(created);
    EXPECT_EQ(created->project.name, QStringLiteral("Edit Launch"));
    EXPECT_EQ(created->project.memberIds, (QList<QUuid>{manager().id, ben, ana}));
    EXPECT_EQ(created->renderedSectionId, section);
    // After a confirmed creation no project or section lock stays held and no error text is shown.
    EXPECT_FALSE(list->pendingProjectId());
    EXPECT_FALSE(list->pendingSectionId());
    EXPECT_FALSE(list->mutationErrorMessage());
    // The section keeps its entry as written and gains the new id in lower case.
    EXPECT_EQ(storedSection(section, QStringLiteral("array_to_string(project_ids, ',')")),
              organization().projectId.toUpper() + u',' + UuidText::lower(created->project.id));
    EXPECT_TRUE(list->groups().first().containsProject(created->project.id));

    // The store took it into its ledger and its workspace.
    EXPECT_GT(manager().store->projectMutationRevision(manager().id).value_or(0), 0u);
    // Reloading and still finding the project shows it came back from the backend and the store,
    // not only from the list's local insertion.
    run(list->load(true));
    EXPECT_TRUE(list->projectWithId(created->project.id));
}

TEST_F(ProjectsEditTest, CreationRefusalsLeaveNoLockAndTheServerRefusesMembers)
{
    auto list = manager().makeList();
    // The two refusals are a name that is blank after trimming and a creator id that is a fresh
    // random uuid rather than the signed-in user. Both return no creation, write no row, take no
    // lock and set no message.
    for (const auto &refused : {run(list->createProject(QStringLiteral(" \n "), std::nullopt, std::nullopt,
                                                        std::nullopt, manager().id, {}, std::nullopt)),
                                run(list->createProject(QStringLiteral("Edit Other"), std::nullopt, std::nullopt,
                                                        std::nullopt, QUuid::createUuid(), {}, std::nullopt))}) {
        EXPECT_FALSE(refused.creation);
        EXPECT_FALSE(refused.rowWritten);
    }
    EXPECT_FALSE(list->pendingProjectId());
    EXPECT_FALSE(list->mutationErrorMessage());

    // A section deleted meanwhile: the project is still created, with the message.
    const auto unplaced = run(list->createProject(QStringLiteral("Edit Unplaced"), std::nullopt, std::nullopt,
                                                  QStringLiteral("gone"), manager().id, {}, std::nullopt))
                              .creation;
    // The "gone" section does not exist, yet the project is still created. It is rendered in the
    // "local-flat" group and the message tells the user to choose a section.
    ASSERT_TRUE(unplaced);
    EXPECT_EQ(unplaced->renderedSectionId, QStringLiteral("local-flat"));
    EXPECT_EQ(list->mutationErrorMessage(),
              QStringLiteral("\"Edit Unplaced\" was created, but its section is no "
                             "longer available. Choose a section from the Project menu."));

    // Members may not create team projects: the backend refuses and the list says so.
    auto memberList = member().makeList();
    // The view model sends the member's insert, and the backend rejects it. The list then shows
    // the generic failure text instead of a permission text.
    const auto refused = run(memberList->createProject(QStringLiteral("Edit Member"), std::nullopt, std::nullopt,
                                                       std::nullopt, member().id, {}, std::nullopt));
    EXPECT_FALSE(refused.creation);
    EXPECT_FALSE(refused.rowWritten) << "the backend refused the insert: nothing exists";
    EXPECT_EQ(memberList->mutationErrorMessage(), QStringLiteral("Couldn't create \"Edit Member\". Please try again."));
    EXPECT_FALSE(memberList->pendingProjectId());
}

TEST_F(ProjectsEditTest, ManagerRenamesArchivesAndDeletesProjects)
{
    const QUuid renamed = insertProject(QStringLiteral("Edit Rename"));
    const QUuid archived = insertProject(QStringLiteral("Edit Archive"));
    const QUuid deleted = insertProject(QStringLiteral("Edit Delete"));
    auto list = manager().makeList();

    // The padded name is trimmed before it is written. Both the stored row and the listed copy
    // show the trimmed name.
    run(list->renameProject(listedProject(*list, renamed), QStringLiteral(" Edit Renamed ")));
    EXPECT_EQ(storedName(renamed), QStringLiteral("Edit Renamed"));
    EXPECT_EQ(listedProject(*list, renamed).name, QStringLiteral("Edit Renamed"));
    EXPECT_FALSE(list->pendingProjectId());

    run(list->archiveProject(listedProject(*list, archived)));
    // "t" is how the database renders a true boolean as text. Once archived, the project drops out
    // of the list.
    EXPECT_EQ(
        sql(QStringLiteral("select is_archived from public.projects where id = '%1'").arg(UuidText::lower(archived))),
        QStringLiteral("t"));
    EXPECT_FALSE(list->projectWithId(archived));

    // The generation is captured before the delete so the check below can show that a delete
    // advances it by exactly one.
    const quint64 generation = list->loadGeneration();
    EXPECT_TRUE(run(list->deleteProject(listedProject(*list, deleted))));
    EXPECT_FALSE(storedName(deleted));
    EXPECT_FALSE(list->projectWithId(deleted));
    // A deleted project's entry is also removed from the task counts, not only from the groups.
    EXPECT_FALSE(list->activeTaskCounts().contains(deleted));
    EXPECT_EQ(list->loadGeneration(), generation + 1);
    EXPECT_FALSE(list->pendingProjectId());
}

TEST_F(ProjectsEditTest, MembersCannotRenameArchiveOrDeleteAndTheServerAgrees)
{
    const QUuid guarded = insertProject(QStringLiteral("Edit Guarded"));
    // The member list is set explicitly. The member's list must still show the project, because
    // listedProject below throws otherwise.
    sql(QStringLiteral("update public.projects set member_ids = array['%1', '%2']::uuid[] where id = '%3'")
            .arg(organization().manager.id, organization().ana.id, UuidText::lower(guarded)));
    auto list = member().makeList();
    const Project project = listedProject(*list, guarded);
    EXPECT_FALSE(list->canManageProject(project));
    // Each refusal says why, so a confirmed edit never reads as done.
    run(list->renameProject(project, QStringLiteral("Edit Taken")));
    EXPECT_EQ(list->mutationErrorMessage(), QStringLiteral("Only managers can rename \"Edit Guarded\"."));
    run(list->archiveProject(project));
    EXPECT_EQ(list->mutationErrorMessage(), QStringLiteral("Only managers can archive \"Edit Guarded\"."));
    EXPECT_FALSE(run(list->deleteProject(project)));
    EXPECT_EQ(list->mutationErrorMessage(), QStringLiteral("Only managers can delete \"Edit Guarded\"."));
    EXPECT_FALSE(list->pendingProjectId());
    EXPECT_EQ(storedName(guarded), QStringLiteral("Edit Guarded"));

    // Straight to the backend: name and archive changes are refused, notes still save.
    ProjectRepository repository(*member().client);
    EXPECT_ANY_THROW(run(repository.renameProject(guarded, QStringLiteral("Edit Taken"))));
    EXPECT_ANY_THROW(run(repository.setArchived(guarded, true)));
    EXPECT_ANY_THROW(run(repository.deleteProject(guarded)));
    EXPECT_EQ(storedName(guarded), QStringLiteral("Edit Guarded"));
    ProjectNote note;
    note.id = QUuid::createUuid();
    note.content = QStringLiteral("Members write notes");
    // Writing notes is allowed for the member. The returned project carries exactly the one note
    // that was sent.
    const Project noted = run(repository.updateNotes(guarded, {note}));
    EXPECT_EQ(noted.projectNotes.value_or(QList<ProjectNote>{}).size(), 1);
}

TEST_F(ProjectsEditTest, MovingAProjectTakesItOutOfEverySectionAndAppendsItInLowerCase)
{
    const QString upper = organization().projectId.toUpper();
    // The moved project is listed in upper case in two sections. The move must match those entries
    // regardless of case and remove both.
    const QString first = insertSection(QStringLiteral("First"), 0, {upper});
    const QString second = insertSection(QStringLiteral("Second"), 1, {QStringLiteral("keep"), upper});
    const QString target = insertSection(QStringLiteral("Target"), 2, {QStringLiteral("other")});
    auto list = manager().makeList();

    run(list->moveProject(projectId(), target));
    // The emptied array joins to an empty string, so "First" has no entries left, while "Second"
    // keeps its unrelated "keep" entry.
    EXPECT_EQ(storedSection(first, QStringLiteral("array_to_string(project_ids, ',')")), QString());
    EXPECT_EQ(storedSection(second, QStringLiteral("array_to_string(project_ids, ',')")), QStringLiteral("keep"));
    EXPECT_EQ(storedSection(target, QStringLiteral("array_to_string(project_ids, ',')")),
              QStringLiteral("other,") + organization().projectId.toLower());
    // Target has position 2, so it is the third group, and it now shows the moved project.
    EXPECT_EQ(projectIdsOf(list->groups()[2]), QList<QUuid>{projectId()});
    EXPECT_FALSE(list->pendingSectionId());

    // Into the section that lists it already: nothing is sent, no lock is taken.
    run(list->moveProject(projectId(), target));
    EXPECT_FALSE(list->pendingSectionId());
    EXPECT_FALSE(list->mutationErrorMessage());
}

TEST_F(ProjectsEditTest, SectionsAreAddedRenamedMovedAndDeleted)
{
    const QString product = insertSection(QStringLiteral("Product"), 0, {QStringLiteral("A1")});
    auto list = manager().makeList();

    // The label is trimmed, and the new section is placed after Product at position 1.
    run(list->addSection(QStringLiteral("  Growth ")));
    ASSERT_EQ(list->sections().size(), 2);
    const SidebarSection growth = list->sections()[1];
    EXPECT_EQ(growth.label, QStringLiteral("Growth"));
    EXPECT_EQ(growth.position, 1);
    EXPECT_FALSE(list->pendingSectionId());

    run(list->renameSection(growth.id, QStringLiteral("Grow")));
    EXPECT_EQ(storedSection(growth.id, QStringLiteral("label")), QStringLiteral("Grow"));
    EXPECT_EQ(list->sections()[1].label, QStringLiteral("Grow"));

    // Growth is the last of two sections. A `true` direction, which would move it toward the end,
    // is refused, while `false` moves it to the front, as moveSection shows next.
    EXPECT_FALSE(list->canMoveSection(growth.id, true));
    EXPECT_TRUE(list->canMoveSection(growth.id, false));
    run(list->moveSection(growth.id, false));
    EXPECT_EQ(list->sections()[0].id, growth.id);
    // The move rewrites both stored positions, swapping 0 and 1, not only the moved section's.
    EXPECT_EQ(storedSection(growth.id, QStringLiteral("position")), QStringLiteral("0"));
    EXPECT_EQ(storedSection(product, QStringLiteral("position")), QStringLiteral("1"));

    // Growth is given "a1" and "B2" behind the list's back while Product holds "A1". The forced
    // reload picks up the change.
    sql(QStringLiteral("update public.sidebar_sections set project_ids = array['a1', 'B2'] where id = '%1'")
            .arg(growth.id));
    run(list->load(true));
    // The deletion preview names the section that will receive Growth's projects. With one other
    // section left, that section is Product.
    const auto deletion = list->sectionDeletion(growth.id);
    ASSERT_TRUE(deletion);
    EXPECT_EQ(deletion->destinationLabel, QStringLiteral("Product"));
    run(list->deleteSection(growth.id));
    EXPECT_EQ(list->sections().size(), 1);
    // "a1" matches Product's "A1" regardless of case, so it is not added twice, and Product's
    // spelling stays. "B2" is appended, giving {"A1", "B2"}.
    EXPECT_EQ(list->sections()[0].projectIds, (QList<QString>{"A1", "B2"}));
    // Product is renumbered to position 0 in both the list and the stored row once Growth is gone.
    EXPECT_EQ(list->sections()[0].position, 0);
    EXPECT_EQ(storedSection(product, QStringLiteral("position")), QStringLiteral("0"));
    EXPECT_FALSE(list->mutationErrorMessage());
    // The last remaining section cannot be deleted.
    EXPECT_FALSE(list->canDeleteSection(product));
}

TEST_F(ProjectsEditTest, SectionEditsSurviveAConcurrentLoadThroughTheLedger)
{
    const QString first = insertSection(QStringLiteral("First"), 0);
    const QString second = insertSection(QStringLiteral("Second"), 1);
    auto list = manager().makeList();

    // The rename and a load run side by side; whichever ends last, the new label stays.
    auto rename = list->renameSection(second, QStringLiteral("Renamed"));
    auto load = list->load(true);
    run(std::move(rename));
    run(std::move(load));
    ASSERT_EQ(list->sections().size(), 2);
    EXPECT_EQ(list->sections()[1].label, QStringLiteral("Renamed"));

    // A load that replaced the list while a move ran: the move finds both sections by id.
    auto move = list->moveSection(second, false);
    auto reload = list->load(true);
    run(std::move(move));
    run(std::move(reload));
    EXPECT_EQ(list->sections()[0].id, second);
    EXPECT_EQ(list->sections()[1].id, first);
    EXPECT_FALSE(list->pendingSectionId());
}

TEST_F(ProjectsEditTest, RefusedSectionWritesShowTheFailure)
{
    const QString only = insertSection(QStringLiteral("Only"), 0);
    auto list = manager().makeList();
    // The section goes behind the list's back: the backend changes no row and the rename fails.
    clearSections();
    run(list->renameSection(only, QStringLiteral("Nope")));
    EXPECT_EQ(list->mutationErrorMessage(), QStringLiteral("Couldn't rename the section. Please try again."));
    EXPECT_EQ(list->sections()[0].label, QStringLiteral("Only"));
    EXPECT_FALSE(list->pendingSectionId());

    // A member's list offers no section edit at all.
    insertSection(QStringLiteral("Mine"), 0);
    auto memberList = member().makeList();
    run(memberList->addSection(QStringLiteral("Member section")));
    EXPECT_FALSE(memberList->pendingSectionId());
    EXPECT_EQ(sql(QStringLiteral("select count(*) from public.sidebar_sections where organization_name = '%1'")
                      .arg(organization().organization)),
              QStringLiteral("1"));
}

// A sign-out closes the client under the sidebar's writes: each is cancelled, changes nothing,
// releases its lock and shows no error.
TEST_F(ProjectsEditTest, WritesCancelledBySignOutShowNothing)
{
    const QUuid held = insertProject(QStringLiteral("Edit Cancelled"));
    const QString section = insertSection(QStringLiteral("Held"), 0);
    insertSection(QStringLiteral("Other"), 1);
    auto list = manager().makeList();
    const Project project = listedProject(*list, held);
    // The transport is shut down before any write starts, so every write below meets a closed
    // client.
    manager().client->transport().shutDown();

    // An initializer list cannot be built inside a coroutine with this compiler: the arguments are
    // made outside.
    const QString newName = QStringLiteral("Edit New");
    const QList<QUuid> members{manager().id};
    // Creation and deletion return values, so they are wrapped in coroutines that return Task<> to
    // fit the std::function type of the table.
    const auto createProject = [&]() -> QCoro::Task<> {
        co_await list->createProject(newName, std::nullopt, std::nullopt, section, manager().id, members,
                                     QList<QUuid>{});
    };
    const auto deleteProject = [&]() -> QCoro::Task<> { co_await list->deleteProject(project); };
    // The writes run in order on the same list and project. Because each is cancelled, the section
    // and project they target are still there for the next one.
    const std::pair<const char *, std::function<QCoro::Task<>()>> writes[] = {
        {"create a project", createProject},
        {"rename a project", [&] { return list->renameProject(project, QStringLiteral("Edit Other")); }},
        {"archive a project", [&] { return list->archiveProject(project); }},
        {"delete a project", deleteProject},
        {"move a project", [&] { return list->moveProject(held, section); }},
        {"add a section", [&] { return list->addSection(QStringLiteral("Edit section")); }},
        {"rename a section", [&] { return list->renameSection(section, QStringLiteral("Renamed")); }},
        {"move a section", [&] { return list->moveSection(section, true); }},
        {"delete a section", [&] { return list->deleteSection(section); }},
    };
    for (const auto &[name, write] : writes) {
        // SCOPED_TRACE labels any failure with the write that caused it.
        SCOPED_TRACE(name);
        run(write());
        // The streamed message dereferences the optional. It is only evaluated when the
        // expectation fails, which is exactly when a message is present.
        EXPECT_EQ(list->mutationErrorMessage(), std::nullopt) << list->mutationErrorMessage()->toStdString();
        EXPECT_FALSE(list->pendingProjectId());
        EXPECT_FALSE(list->pendingSectionId());
    }
    // The database still shows the original name and label, so none of the cancelled writes
    // reached a row.
    EXPECT_EQ(storedName(held), QStringLiteral("Edit Cancelled"));
    EXPECT_EQ(storedSection(section, QStringLiteral("label")), QStringLiteral("Held"));
}

TEST_F(ProjectsEditTest, TheEntryPointsEditProjectsAndSectionsById)
{
    const QUuid renamed = insertProject(QStringLiteral("Edit By Id"));
    const QUuid deleted = insertProject(QStringLiteral("Edit Delete By Id"));
    auto list = manager().makeList();
    // These entry points return nothing, so each step polls until its effect is visible and both
    // locks are released before the next call.
    const auto idle = [&] { return !list->pendingProjectId() && !list->pendingSectionId(); };
    // Ids are passed as upper-case text to check that the text entry points accept that case.
    const auto text = [](const QUuid &id) { return UuidText::upper(id); };

    list->addSectionNamed(QStringLiteral("Queue"));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return list->sectionCount() == 1 && idle(); }));
    const QString section = list->sections().first().id;
    list->renameSectionById(section, QStringLiteral("Inbox"));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return list->sections().first().label == u"Inbox" && idle(); }));

    // The empty icon text leaves the project without an icon, and "not an id" is dropped. The
    // creator is added first, giving {manager, ana}.
    list->createProjectNamed(QStringLiteral("Edit Made Here"), QString(), QString(), section,
                             {text(ScratchOrganization::id(organization().ana)), QStringLiteral("not an id")});
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return list->sections().first().projectIds.size() == 1 && idle(); }));
    // The section's stored entry text is enough to look the project up.
    const std::optional<Project> made = list->projectWithIdText(list->sections().first().projectIds.first());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->memberIds, (QList<QUuid>{manager().id, ScratchOrganization::id(organization().ana)}));
    EXPECT_FALSE(made->icon);

    list->moveProjectById(text(renamed), section);
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return list->sections().first().projectIds.size() == 2 && idle(); }));
    list->renameProjectById(text(renamed), QStringLiteral("Edit Renamed By Id"));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return storedName(renamed) == u"Edit Renamed By Id" && idle(); }));
    list->archiveProjectById(text(renamed));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return !list->projectWithId(renamed) && idle(); }));
    list->deleteProjectById(text(deleted));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return !storedName(deleted) && idle(); }));
    EXPECT_FALSE(list->projectWithId(deleted));

    // Unknown or unreadable ids start nothing.
    list->renameProjectById(QStringLiteral("nope"), QStringLiteral("Edit Never"));
    list->deleteProjectById(text(QUuid::createUuid()));
    EXPECT_TRUE(idle());
    // Its projects move to the section that stays.
    list->addSectionNamed(QStringLiteral("Later"));
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return list->sectionCount() == 2 && idle(); }));
    list->deleteSectionById(section);
    ASSERT_TRUE(zelvor::testing::waitUntil([&] { return list->sectionCount() == 1 && idle(); }));
    EXPECT_EQ(list->sections().first().label, QStringLiteral("Later"));
    EXPECT_EQ(list->sections().first().projectIds.size(), 2);
    EXPECT_FALSE(list->mutationErrorMessage());
}

TEST_F(ProjectsEditTest, ThePersonalBucketIsCreatedOnceAndNeverListed)
{
    ProjectRepository repository(*manager().client);
    // The bucket's id is kept so the second call can be checked: it returns the same project
    // instead of creating another.
    const Project bucket = run(repository.ensurePersonalTaskBucket(manager().id));
    EXPECT_TRUE(bucket.name.startsWith(QStringLiteral("__personal__")));
    EXPECT_EQ(run(repository.ensurePersonalTaskBucket(manager().id)).id, bucket.id);

    auto list = manager().makeList();
    EXPECT_FALSE(list->projectWithId(bucket.id));
    EXPECT_TRUE(list->projectWithId(projectId()));
    // The bucket is hidden from the list and cannot be managed, while the scratch project is still
    // listed.
    EXPECT_FALSE(list->canManageProject(bucket));
    // Edits aimed at it are refused before anything is sent.
    run(list->renameProject(bucket, QStringLiteral("Edit Bucket")));
    // The rename was refused before sending, so the stored name is still the bucket's original
    // one.
    EXPECT_EQ(sql(QStringLiteral("select name from public.projects where id = '%1'").arg(UuidText::lower(bucket.id))),
              bucket.name);
    // The bucket's name does not start with "Edit ", so TearDown would miss it, and it is deleted
    // here instead.
    sql(QStringLiteral("delete from public.projects where id = '%1'").arg(UuidText::lower(bucket.id)));
}
