#pragma once

// Backend tests of the workspace repositories work in an organisation of their own, made fresh
// for each test program, so renames, sections, check-ins and events never touch the demo
// workspace that other tests read. Its owner (a manager, who created it) and a member sign in;
// a pending and an expired person belong to it without signing in.

#include "support/DemoBackend.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

class WorkspaceBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    static zelvor::backend::BackendClient &owner() { return *s_owner; }
    static zelvor::backend::BackendClient &member() { return *s_member; }
    static zelvor::backend::BackendClient &service() { return *s_service; }
    static const QString &organization() { return s_organization; }
    static const QUuid &ownerId() { return s_ownerId; }
    static const QUuid &memberId() { return s_memberId; }
    static const QUuid &pendingId() { return s_pendingId; }
    static const QUuid &expiredId() { return s_expiredId; }

    // A person of `organization` (or of none) with a profile; returns the new user id.
    static QUuid createPerson(const QString &name, const std::optional<QString> &organization, const QString &email,
                              const QString &password);
    // A client whose every request fails at once: a call that sends anything throws.
    static std::unique_ptr<zelvor::backend::BackendClient> unreachableClient();
    static std::unique_ptr<zelvor::backend::BackendClient> signIn(const QString &email, const QString &password);

    // Service-role helpers that see and change every row.
    static Json insertRow(const QString &table, Json row);
    static void updateRows(const QString &table, const QString &column, const QString &value, Json patch);
    static std::optional<Json> rowOf(const QString &table, const QString &column, const QString &value);
    static std::optional<Json> rowOf(const QString &table, const QUuid &id);

    static QString unique(const QString &prefix);
    // A unique e-mail address and the password every test person gets.
    static QString uniqueEmail(const QString &prefix);
    static const QString &password();

    // Waits on the event loop (up to a few seconds) until the condition holds.
    static bool eventually(const std::function<bool()> &condition);

private:
    static std::unique_ptr<zelvor::backend::BackendClient> s_owner;
    static std::unique_ptr<zelvor::backend::BackendClient> s_member;
    static std::unique_ptr<zelvor::backend::BackendClient> s_service;
    static QString s_organization;
    static QUuid s_ownerId;
    static QUuid s_memberId;
    static QUuid s_pendingId;
    static QUuid s_expiredId;
};
