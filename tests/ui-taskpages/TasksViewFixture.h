#pragma once

#include "support/TasksPageFixtureFactory.h"

#include "platform/foundation/UuidText.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// The view tests' page factory over made-up rows, and their side of it: who the pages are opened
// for, and how many tasks and projects the next page lists. GUI thread.
class TasksViewFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString userId READ userId CONSTANT)

public:
    TasksPageFixtureFactory &factory() { return m_factory; }

    QString userId() const { return UuidText::upper(TasksPageFixture::userId); }
    Q_INVOKABLE void fill(int taskCount, int projectCount) { m_factory.setWorkspace(taskCount, projectCount); }

private:
    TasksPageFixtureFactory m_factory{0, 3};
};
