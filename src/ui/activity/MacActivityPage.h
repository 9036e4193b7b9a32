#pragma once

#include "viewmodels/activity/ActivityFeedViewModel.h"
#include "viewmodels/activity/ActivityTimelineListModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <memory>

class MacDataStore;
class MacShellSession;
class MacStoreRevisionHydrator;

// The Activity page behind its view: its timeline model kept current from the store (and so from
// the activity channel), the state the view shows, the subtitle, the hovered row, and refresh.
// GUI thread.
class MacActivityPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(ActivityTimelineListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageSymbol READ messageSymbol NOTIFY contentChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY contentChanged)
    Q_PROPERTY(QString hoveredId READ hoveredId NOTIFY hoveredIdChanged)

public:
    struct Parts {
        QUuid userId;
        std::unique_ptr<ActivityFeedViewModel> model;
        MacDataStore *store = nullptr;
        MacShellSession *session = nullptr;
    };

    explicit MacActivityPage(Parts parts, QObject *parent = nullptr);
    ~MacActivityPage() override;

    ActivityFeedViewModel &model() const { return *m_model; }
    ActivityTimelineListModel *rows() const;
    // "spinner", "list", "empty" or "error"; an error over rows keeps the rows and says nothing.
    QString content() const;
    QString subtitle() const;
    QString messageSymbol() const;
    QString messageTitle() const;
    QString messageText() const;
    const QString &hoveredId() const { return m_hoveredId; }

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void updateHover(const QString &itemId, bool hovering);

signals:
    void contentChanged();
    void hoveredIdChanged();

private:
    void logMount() const;

    QUuid m_userId;
    std::unique_ptr<ActivityFeedViewModel> m_model;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    QString m_hoveredId;
};
