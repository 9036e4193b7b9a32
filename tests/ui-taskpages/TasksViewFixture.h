#pragma once

#include "support/TasksPageFixtureFactory.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// The view tests' side of the page factory their engines are given: who the pages are opened
// for, and how many tasks and projects the next page lists. GUI thread.
class TasksViewFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString userId READ userId CONSTANT)

public:
    explicit TasksViewFixture(TasksPageFixtureFactory &factory) : m_factory(factory) { }

    QString userId() const;
    Q_INVOKABLE void fill(int taskCount, int projectCount) { m_factory.setWorkspace(taskCount, projectCount); }

private:
    TasksPageFixtureFactory &m_factory;
};
