#pragma once

#include "support/SignedInPageFixture.h"

#include "platform/async/ManualTimerSource.h"
#include "platform/foundation/ManualClock.h"
#include "ui/pipeline/PipelinePageFactory.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <memory>

class TeamPipelineViewModel;

// Maya's workspace loaded from the local backend with three cards ranked at the bottom of Priya's
// lane, and the Team Pipeline page made over it the way the application makes it; as the engine's
// page factory it also gives whole pages made in QML that board. The cards carry a marker in their
// titles and are removed, with their ranks, when the fixture goes. GUI thread.
class PipelineLaneFixture : public QObject, public PipelinePageFactory {
    Q_OBJECT
    Q_PROPERTY(QObject *page READ page NOTIFY opened)
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString personId READ personId CONSTANT)
    Q_PROPERTY(QStringList taskIds READ taskIds NOTIFY opened)

public:
    PipelineLaneFixture();
    ~PipelineLaneFixture() override;

    QObject *page() const;
    QString userId() const;
    QString personId() const;
    QStringList taskIds() const;

    // Adds the three cards, loads the workspace and makes the page; once.
    Q_INVOKABLE void open();
    // The three cards in the order the board holds them.
    Q_INVOKABLE QStringList laneOrder() const;
    // The three cards in the order of their stored ranks.
    Q_INVOKABLE QStringList storedOrder() const;

    MacPipelineView::Parts pipelinePageParts(const QUuid &user) override;

signals:
    void opened();

private:
    QUuid insertRankedTask(const QString &suffix, double position);
    QStringList inOrder(const QList<QUuid> &order) const;

    SignedInPageFixture m_session;
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<zelvor::async::ManualTimerSource> m_timers;
    std::shared_ptr<TeamPipelineViewModel> m_board;
    std::unique_ptr<MacPipelineView> m_page;
    QList<QUuid> m_tasks;
    const QString m_marker;
};
