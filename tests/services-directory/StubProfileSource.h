/*
 * Serves profiles from a State that the test shares, so a test can change rows, members and
 * failure flags and read the counters while the directory store uses the source. Every call goes
 * through `pass`, which first waits on the gate if one is set and then throws if `fail` is set.
 * Counters bumped before `pass` therefore rise even for failed calls. The organisation and manager
 * calls return the stored lists whatever they are asked for.
 */
#pragma once

#include "platform/async/AsyncEvent.h"
#include "services/directory/DirectoryProfileSource.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>
#include <stdexcept>

// Profiles held in memory, with the calls counted; `gate`, when set, holds every answer until
// the test opens it, so a test can act while a load waits for its answer.
class StubProfileSource final : public DirectoryProfileSource {
public:
    struct State {
        // Profiles by id, used by fetchProfile, fetchProfiles and updateTimezone.
        QHash<QUuid, Profile> rows;
        QList<Profile> members;
        QList<Profile> managers;
        // Makes every call throw once it is past the gate; failWrites affects only updateTimezone.
        bool fail = false;
        bool failWrites = false;
        // Counts fetchProfiles only; fetchProfile is not counted.
        int profileRequests = 0;
        int memberRequests = 0;
        int managerRequests = 0;
        int timezoneWrites = 0;
        // Records each fetchProfiles call's ids and each fetchProjectManagers call's organisation
        // names, in call order.
        QList<QList<QUuid>> requestedIds;
        QList<QList<QString>> requestedOrganizations;
        std::shared_ptr<zelvor::async::AsyncEvent> gate;
    };

    explicit StubProfileSource(std::shared_ptr<State> state) : m_state(std::move(state)) { }

    QCoro::Task<Profile> fetchProfile(QUuid id) override
    {
        // The local copy keeps the State alive in the coroutine frame across the await.
        auto state = m_state;
        co_await pass(state);
        // An unknown id fails the task rather than returning an empty profile.
        if (!state->rows.contains(id))
            throw std::runtime_error("no such profile");
        Profile row = state->rows.value(id);
        co_return row;
    }
    QCoro::Task<QList<Profile>> fetchProfiles(QList<QUuid> ids) override
    {
        auto state = m_state;
        ++state->profileRequests;
        state->requestedIds.append(ids);
        co_await pass(state);
        QList<Profile> found;
        // Unknown ids are skipped, and found profiles keep the order of the ids asked for.
        for (const QUuid &id : ids) {
            if (state->rows.contains(id))
                found.append(state->rows.value(id));
        }
        co_return found;
    }
    QCoro::Task<QList<Profile>> fetchOrganizationMembers(QString) override
    {
        auto state = m_state;
        ++state->memberRequests;
        co_await pass(state);
        QList<Profile> members = state->members;
        co_return members;
    }
    QCoro::Task<QList<Profile>> fetchProjectManagers(QList<QString> names) override
    {
        auto state = m_state;
        ++state->managerRequests;
        state->requestedOrganizations.append(names);
        co_await pass(state);
        QList<Profile> managers = state->managers;
        co_return managers;
    }
    QCoro::Task<Profile> updateTimezone(QUuid id, QString timezone) override
    {
        auto state = m_state;
        ++state->timezoneWrites;
        co_await pass(state);
        // Checked after the gate and after the count, so a refused write is still counted.
        if (state->failWrites)
            throw std::runtime_error("the write was refused");
        // operator[] creates a default row for an unknown id before setting its time zone.
        state->rows[id].timezone = timezone;
        Profile row = state->rows.value(id);
        co_return row;
    }

private:
    static QCoro::Task<> pass(std::shared_ptr<State> state)
    {
        if (state->gate) {
            // Copied so the event survives even if the test clears state->gate while this call
            // waits.
            auto gate = state->gate;
            co_await gate->wait();
        }
        if (state->fail)
            throw std::runtime_error("the profile source is down");
    }

    std::shared_ptr<State> m_state;
};
