/*
 * Stands in for the sidebar projects source. The getters return the fake fields as set, and the
 * rule checks derive from the order and size of fakeSections. Every asynchronous change appends
 * one line to the journal and finishes at once; deleteSection is the only one that also alters
 * state. Tests read the journal's last line to see which write the controller issued and with what
 * arguments.
 */
#pragma once

#include "ui/shell/MacSidebarProjects.h"

#include <QtCore/QStringList>

// Sidebar projects held in memory: groups and sections as the test sets them, the manager flag,
// and a journal of the changes asked for. Section rules follow the sidebar's: a section may be
// managed in a non-external group other than "local-flat", moved within bounds, and deleted while
// two or more exist.
class FakeSidebarProjects final : public MacSidebarProjects {
public:
    QList<Group> fakeGroups;
    QList<SidebarSection> fakeSections;
    QHash<QUuid, int> fakeActiveTaskCounts;
    // This gates editableSection as well. Tests that change it emit canManageLocalProjectsChanged
    // themselves.
    bool canManage = true;
    // failWith sets this and clearMutationErrorMessage resets it, and both emit, so the
    // controller's sidebar alert follows each change.
    std::optional<QString> errorMessage;
    QStringList journal;
    // Sections that deleteSection really removes (the others stay, as after a failed write).
    bool deletionSucceeds = true;

    QList<Group> groups() const override { return fakeGroups; }
    QList<SidebarSection> sections() const override { return fakeSections; }
    QHash<QUuid, int> activeTaskCounts() const override { return fakeActiveTaskCounts; }
    bool canManageLocalProjects() const override { return canManage; }
    std::optional<QString> mutationErrorMessage() const override { return errorMessage; }
    void clearMutationErrorMessage() override
    {
        errorMessage.reset();
        emit mutationErrorMessageChanged();
    }
    void failWith(const QString &message)
    {
        errorMessage = message;
        emit mutationErrorMessageChanged();
    }

    std::optional<SidebarSection> editableSection(const QString &groupId, bool isExternal) const override
    {
        // The group id is looked up as a section id, so a group is editable only when a section
        // shares its id, as s1 and s2 do in the controller tests.
        if (!canManage || isExternal || groupId == QLatin1String("local-flat"))
            return std::nullopt;
        return sectionWithId(groupId);
    }
    bool canMoveSection(const QString &sectionId, Direction direction) const override
    {
        const int index = indexOf(sectionId);
        if (index < 0)
            return false;
        // With two sections, index 0 can move down but not up, and index 1 can move up but not
        // down. An unknown id cannot move either way.
        return direction == Direction::up ? index > 0 : index < fakeSections.size() - 1;
    }
    bool canDeleteSection(const QString &sectionId) const override
    {
        return indexOf(sectionId) >= 0 && fakeSections.size() >= 2;
    }
    std::optional<SectionDeletion> sectionDeletion(const QString &sectionId) const override
    {
        const int index = indexOf(sectionId);
        if (index < 0 || fakeSections.size() < 2)
            return std::nullopt;
        // Projects go to the first section, or to the second when the first is deleted. For
        // example, deleting s1 from [s1, s2] reports its projectIds count and "Ops" as the
        // destination.
        const SidebarSection &destination = fakeSections[index == 0 ? 1 : 0];
        return SectionDeletion{sectionId, fakeSections[index].label, int(fakeSections[index].projectIds.size()),
                               destination.label};
    }
    std::optional<Project> projectWithId(const QUuid &projectId) const override
    {
        // Only the groups' project lists are searched, in order, and the first match wins;
        // sections are not consulted.
        for (const Group &group : fakeGroups) {
            for (const Project &project : group.projects) {
                if (project.id == projectId)
                    return project;
            }
        }
        return std::nullopt;
    }

    void attach(const QUuid &userId) override { journal.append(QStringLiteral("attach ") + userId.toString()); }
    void reset() override
    {
        journal.append(QStringLiteral("reset"));
        // Only the groups are cleared; sections and task counts stay as set.
        fakeGroups.clear();
        emit contentChanged();
    }
    void applyProjects(const QList<Project> &projects, const std::optional<Profile> &) override
    {
        // Only the number of projects is journaled; the profile is ignored.
        journal.append(QStringLiteral("apply %1").arg(projects.size()));
    }
    QCoro::Task<> load(bool force) override
    {
        journal.append(force ? QStringLiteral("load force") : QStringLiteral("load"));
        co_return;
    }
    QCoro::Task<> loadIfNeeded() override
    {
        journal.append(QStringLiteral("loadIfNeeded"));
        co_return;
    }
    QCoro::Task<> addSection(QString name) override
    {
        journal.append(QStringLiteral("addSection ") + name);
        co_return;
    }
    QCoro::Task<> renameSection(QString sectionId, QString name) override
    {
        journal.append(QStringLiteral("renameSection %1 %2").arg(sectionId, name));
        co_return;
    }
    QCoro::Task<> deleteSection(QString sectionId) override
    {
        journal.append(QStringLiteral("deleteSection ") + sectionId);
        // With deletionSucceeds false, the call is still journaled but the section stays, as after
        // a failed write.
        if (deletionSucceeds)
            fakeSections.removeAt(indexOf(sectionId));
        co_return;
    }
    QCoro::Task<> moveSection(QString sectionId, Direction direction) override
    {
        // The direction is written as "up" or "down".
        journal.append(QStringLiteral("moveSection %1 %2").arg(sectionId, direction == Direction::up ? "up" : "down"));
        co_return;
    }
    QCoro::Task<> renameProject(Project project, QString name) override
    {
        // Projects are journaled by name, not id, so tests can match readable lines.
        journal.append(QStringLiteral("renameProject %1 %2").arg(project.name, name));
        co_return;
    }
    QCoro::Task<> deleteProject(Project project) override
    {
        journal.append(QStringLiteral("deleteProject ") + project.name);
        co_return;
    }
    QCoro::Task<> archiveProject(Project project) override
    {
        journal.append(QStringLiteral("archiveProject ") + project.name);
        co_return;
    }
    QCoro::Task<> moveProject(Project project, QString sectionId) override
    {
        journal.append(QStringLiteral("moveProject %1 %2").arg(project.name, sectionId));
        co_return;
    }

private:
    // This is a linear search by id returning -1 when absent, and every rule check above builds on
    // it.
    int indexOf(const QString &sectionId) const
    {
        for (int i = 0; i < fakeSections.size(); ++i) {
            if (fakeSections[i].id == sectionId)
                return i;
        }
        return -1;
    }
    std::optional<SidebarSection> sectionWithId(const QString &sectionId) const
    {
        const int index = indexOf(sectionId);
        return index < 0 ? std::nullopt : std::optional<SidebarSection>(fakeSections[index]);
    }
};
