#pragma once

#include "support/SignedInPageFixture.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

class MacProjectView;

// A fresh project of Maya's workspace on the local backend, with two stored links (a web address
// and a local file), and its page made over the workspace store the way the application makes
// it. The project goes, with its comments and milestones, when the fixture goes. GUI thread.
class ProjectCardsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject *page READ page NOTIFY opened)

public:
    ProjectCardsFixture();
    ~ProjectCardsFixture() override;

    QObject *page() const;

    // Adds the project, loads the workspace and makes the page; once.
    Q_INVOKABLE void open();
    // What the backend holds in `column` of the project's row ("projects") or of its rows in
    // `table`, as JSON text.
    Q_INVOKABLE QString stored(const QString &table, const QString &column) const;

signals:
    void opened();

private:
    SignedInPageFixture m_session;
    std::unique_ptr<MacProjectView> m_page;
    const QUuid m_project;
};
