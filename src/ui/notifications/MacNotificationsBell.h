#pragma once

#include "viewmodels/notifications/NotificationListModel.h"
#include "viewmodels/notifications/NotificationsViewModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class MacDataStore;
class MacShellSession;
class MacStoreRevisionHydrator;

// The bell of the sidebar's account header with its popover: its own notifications model, kept
// current from the store for as long as the bell exists (it never loads by itself), the badge
// and titles, the newest twenty notifications, and what opening, marking read and the footer do.
// GUI thread.
class MacNotificationsBell : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(QString title READ title NOTIFY countsChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY countsChanged)
    Q_PROPERTY(QString headerUnreadLine READ headerUnreadLine NOTIFY countsChanged)
    Q_PROPERTY(QString footerTitle READ footerTitle NOTIFY countsChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY countsChanged)
    Q_PROPERTY(NotificationListModel *rows READ rows CONSTANT)

public:
    struct Parts {
        std::unique_ptr<NotificationsViewModel> model;
        MacDataStore *store = nullptr;
        MacShellSession *session = nullptr;
    };

    explicit MacNotificationsBell(Parts parts, QObject *parent = nullptr);
    ~MacNotificationsBell() override;

    NotificationsViewModel &model() const { return *m_model; }
    bool isPresented() const { return m_isPresented; }
    void setPresented(bool presented);
    QString title() const;
    QString badgeText() const;
    QString headerUnreadLine() const;
    QString footerTitle() const;
    QString emptyText() const;
    bool isEmpty() const;
    NotificationListModel *rows() const { return m_rows; }

    Q_INVOKABLE void toggle() { setPresented(!m_isPresented); }
    Q_INVOKABLE void open(const QString &notificationId);
    Q_INVOKABLE void markAsRead(const QString &notificationId);
    Q_INVOKABLE void openNotificationsPage();
    Q_INVOKABLE double markReadFillOpacity(bool rowHovered) const;

signals:
    void isPresentedChanged();
    void countsChanged();

private:
    void showNewest();
    void logPopoverOpened() const;

    std::unique_ptr<NotificationsViewModel> m_model;
    QPointer<MacShellSession> m_session;
    std::unique_ptr<MacStoreRevisionHydrator> m_hydrator;
    NotificationListModel *m_rows;
    bool m_isPresented = false;
};
