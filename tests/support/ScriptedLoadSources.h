/*
 * Each override forwards its arguments to the public std::function member of the matching name.
 * Reads that return data go through script(), which throws std::logic_error when that member is
 * unset. activateDirectory and refreshOrganizationDirectory instead fall back to a task that
 * finishes empty. The three plain getters fall back to 0 or an empty QString. A test assigns the
 * members it needs before the load calls them, and can reassign them between loads.
 */
#pragma once

#include "store/MacWorkspaceLoadSources.h"

#include <functional>
#include <stdexcept>

// A workspace load's reads as a test scripts them. A read without a script fails, as a backend
// would that cannot answer; the counters stay at zero and the device zone is empty unless set.
class ScriptedLoadSources final : public MacWorkspaceLoadSources {
public:
    // Each script takes the same arguments as its override and returns the same task type, so a
    // test can co_return canned data or co_await its own signals.
    std::function<QCoro::Task<Profile>(QUuid)> fetchProfileScript;
    std::function<QCoro::Task<QList<Project>>()> fetchActiveProjectsScript;
    std::function<QCoro::Task<Profile>(QUuid, QString)> updateTimezoneScript;
    std::function<QCoro::Task<>(Profile)> activateDirectoryScript;
    std::function<QCoro::Task<>(std::optional<QString>, QList<Project>)> refreshOrganizationDirectoryScript;
    std::function<QCoro::Task<QList<TaskItem>>(QList<QUuid>)> fetchOpenTasksScript;
    std::function<QCoro::Task<QList<TaskItem>>(QList<QUuid>)> fetchFocusTasksScript;
    std::function<QCoro::Task<QList<TaskItem>>(QList<QUuid>, Timestamp, Timestamp)> fetchCompletedTasksScript;
    std::function<QCoro::Task<QList<TaskPipelineRank>>()> fetchRanksScript;
    std::function<QCoro::Task<QList<TaskPipelineWorking>>()> fetchWorkingScript;
    std::function<QCoro::Task<std::optional<Organization>>(QString)> fetchOrganizationScript;
    std::function<quint64()> authorizationEpochScript;
    std::function<quint64()> workingRevisionScript;
    std::function<QString()> deviceTimeZoneScript;

    // script() runs before the task is made, so a missing script throws from the override call
    // itself and not from awaiting the task.
    QCoro::Task<Profile> fetchProfile(QUuid userId) override { return script(fetchProfileScript)(userId); }
    QCoro::Task<QList<Project>> fetchActiveProjects() override { return script(fetchActiveProjectsScript)(); }
    QCoro::Task<Profile> updateTimezone(QUuid userId, QString zone) override
    {
        return script(updateTimezoneScript)(userId, std::move(zone));
    }
    // These two reads have nothing to return, so a load runs through them unscripted.
    QCoro::Task<> activateDirectory(Profile profile) override
    {
        return activateDirectoryScript ? activateDirectoryScript(std::move(profile)) : nothing();
    }
    QCoro::Task<> refreshOrganizationDirectory(std::optional<QString> name, QList<Project> projects) override
    {
        return refreshOrganizationDirectoryScript
            ? refreshOrganizationDirectoryScript(std::move(name), std::move(projects))
            : nothing();
    }
    QCoro::Task<QList<TaskItem>> fetchOpenTasks(QList<QUuid> ids) override { return script(fetchOpenTasksScript)(ids); }
    QCoro::Task<QList<TaskItem>> fetchFocusTasks(QList<QUuid> ids) override
    {
        return script(fetchFocusTasksScript)(ids);
    }
    QCoro::Task<QList<TaskItem>> fetchCompletedTasks(QList<QUuid> ids, Timestamp start, Timestamp end) override
    {
        return script(fetchCompletedTasksScript)(ids, start, end);
    }
    QCoro::Task<QList<TaskPipelineRank>> fetchRanks() override { return script(fetchRanksScript)(); }
    QCoro::Task<QList<TaskPipelineWorking>> fetchWorking() override { return script(fetchWorkingScript)(); }
    QCoro::Task<std::optional<Organization>> fetchOrganization(QString name) override
    {
        return script(fetchOrganizationScript)(std::move(name));
    }
    // Left unset, both counters read 0 on every call; a script lets a test move them between
    // calls.
    quint64 authorizationEpoch() const override { return authorizationEpochScript ? authorizationEpochScript() : 0; }
    quint64 workingRevision() const override { return workingRevisionScript ? workingRevisionScript() : 0; }
    QString deviceTimeZone() const override { return deviceTimeZoneScript ? deviceTimeZoneScript() : QString(); }

private:
    // It returns a reference to the member, so the call after it invokes the test's function
    // without copying it.
    template <typename Function>
    static const Function &script(const Function &function)
    {
        if (!function)
            throw std::logic_error("no script for this read");
        return function;
    }
    // A coroutine with no body: the task it returns finishes with no result and no side effect.
    static QCoro::Task<> nothing() { co_return; }
};
