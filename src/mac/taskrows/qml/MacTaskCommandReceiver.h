#pragma once

#include "mac/taskrows/MacTaskCommandTarget.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

// Placed by a page beside its list: each command the Task menu posts to `target` is cleared from
// the target first and then handed to the page through received(), so choosing the same command
// twice performs it twice. A command already waiting when the target is set is left alone.
class MacTaskCommandReceiver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacTaskCommandTarget *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    using QObject::QObject;

    MacTaskCommandTarget *target() const { return m_target; }
    void setTarget(MacTaskCommandTarget *target);

signals:
    void targetChanged();
    // `command` is the command's raw name ("toggleComplete").
    void received(const QString &command);

private:
    void receive();

    QPointer<MacTaskCommandTarget> m_target;
    QMetaObject::Connection m_connection;
};
