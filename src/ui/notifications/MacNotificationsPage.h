#pragma once

#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/notifications/NotificationListModel.h"
#include "viewmodels/notifications/NotificationsViewModel.h"
#include "viewmodels/tasks/MacPageAppearance.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <memory>

class MacDataStore;
class MacShellSession;

// The Notifications page behind its view: its own notifications model kept current from the
// store, the state the view shows (spinner, list, empty or error), the subtitle and the mark-all
// confirmation, the toast, the hovered row, and the view's one entry point for refreshing,
// opening and marking notifications read. GUI thread.
class MacNotificationsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(NotificationListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageSymbol READ messageSymbol NOTIFY contentChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY contentChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY contentChanged)
    Q_PROPERTY(bool canMarkAllRead READ canMarkAllRead NOTIFY contentChanged)
    Q_PROPERTY(QString markAllConfirmationMessage READ markAllConfirmationMessage NOTIFY contentChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool statusIsError READ statusIsError NOTIFY statusChanged)
    Q_PROPERTY(QString hoveredId READ hoveredId NOTIFY hoveredIdChanged)

public:
    static constexpr auto scrollMemoryKey = "notifications";

    struct Parts {
        QUuid userId;
        std::unique_ptr<NotificationsViewModel> model;
        // Its revisions hydrate the model while the page is on screen; none in component tests.
        MacDataStore *store = nullptr;
        // Receives the surfaces and reveals the page opens; its refresh token reloads.
        MacShellSession *session = nullptr;
    };

    explicit MacNotificationsPage(Parts parts, QObject *parent = nullptr);
    ~MacNotificationsPage() override;

    NotificationsViewModel &model() const { return *m_model; }
    NotificationListModel *rows() const;
    QString content() const;
    QString subtitle() const;
    // The empty or error state's symbol, title and message.
    QString messageSymbol() const;
    QString messageTitle() const;
    QString messageText() const;
    bool canMarkAllRead() const;
    QString markAllConfirmationMessage() const;
    const QString &status() const { return m_toast.message(); }
    bool statusIsError() const { return m_toast.isError(); }
    QString hoveredId() const;

    // The page came on screen: it follows the store, logs its mount and loads when it must.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void confirmMarkAllRead();
    Q_INVOKABLE void open(const QString &notificationId);
    Q_INVOKABLE void markAsRead(const QString &notificationId);
    Q_INVOKABLE void updateHover(const QString &notificationId, bool hovering);
    Q_INVOKABLE double markReadFillOpacity(bool rowHovered) const;

signals:
    void contentChanged();
    void statusChanged();
    void hoveredIdChanged();

private:
    void handleLoadStateChange();
    void logMount() const;

    QUuid m_userId;
    std::unique_ptr<NotificationsViewModel> m_model;
    QPointer<MacShellSession> m_session;
    MacPageAppearance m_appearance;
    MacTasksPageToast m_toast;
    std::optional<QUuid> m_hoveredId;
};
