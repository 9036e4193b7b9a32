#pragma once

#include "mac/taskrows/MacTaskCommandTarget.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

// The content of the menu bar's "Task" menu: the items of the registered target, or of the
// fallback while none is registered, all disabled while search is shown. Choosing an item posts
// its command into the target and does nothing else.
class MacTaskCommandItems : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacTaskCommandTarget *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool isSuspended READ isSuspended WRITE setSuspended NOTIFY isSuspendedChanged)
    // [{ command, title, shortcut, enabled, startsGroup }] in menu order.
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)

public:
    explicit MacTaskCommandItems(QObject *parent = nullptr);

    MacTaskCommandTarget *target() const { return m_target; }
    void setTarget(MacTaskCommandTarget *target);
    bool isSuspended() const { return m_suspended; }
    void setSuspended(bool suspended);
    QVariantList items() const;

    Q_INVOKABLE void choose(const QString &command);

signals:
    void targetChanged();
    void isSuspendedChanged();
    void itemsChanged();

private:
    MacTaskCommandTarget &shown() const;
    void follow(MacTaskCommandTarget &target);
    void targetDestroyed();

    QPointer<MacTaskCommandTarget> m_target;
    bool m_suspended = false;
    QList<QMetaObject::Connection> m_connections;
};
