#pragma once

#include <QtCore/QObject>

// One open-or-closed flag that a single view observes: a card's expansion or a lane's pool.
// Changing one flag notifies only its own view. GUI thread.
class MacPipelineToggleController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)

public:
    using QObject::QObject;

    bool isOpen() const { return m_isOpen; }
    void setOpen(bool open);

signals:
    void isOpenChanged();

private:
    bool m_isOpen = false;
};
