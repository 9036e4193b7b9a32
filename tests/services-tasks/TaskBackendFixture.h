#pragma once

// Backend tests of the task repositories work in a team project of their own, made fresh for
// each test program, so their reads see only the rows they wrote. Maya (manager) and Theo are
// its members. A second project belongs to another organisation and lists Maya alone: Theo
// neither sees nor may change its tasks.

#include "support/DemoBackend.h"

#include "models/Project.h"
#include "models/TaskItem.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

#include <memory>

class TaskBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static zelvor::backend::BackendClient &maya() { return *s_maya; }
    static zelvor::backend::BackendClient &theo() { return *s_theo; }
    static zelvor::backend::BackendClient &service() { return *s_service; }
    static const Project &project() { return s_project; }
    static const Project &hiddenProject() { return s_hiddenProject; }

    // A project of the demo organisation with the given members, made by the service role.
    static Project makeProject(const QList<QUuid> &memberIds, const QString &name = {},
                               const QString &organization = QStringLiteral("Harborview Studio"));
    // A task row with the given columns (title and project default to a fresh title in the
    // test project), written by the service role.
    static TaskItem insertTask(Json columns = Json::object());
    // The row as the backend holds it, whoever may see it; none when it is gone.
    static std::optional<Json> rowOf(const QString &table, const QUuid &id);
    static QString uniqueTitle(const QString &prefix);

private:
    static std::unique_ptr<zelvor::backend::BackendClient> s_maya;
    static std::unique_ptr<zelvor::backend::BackendClient> s_theo;
    static std::unique_ptr<zelvor::backend::BackendClient> s_service;
    static Project s_project;
    static Project s_hiddenProject;
    static QList<QUuid> s_projectsMade;
};
