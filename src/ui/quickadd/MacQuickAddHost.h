#pragma once

#include "ui/quickadd/MacQuickAddView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MacShellController;

// Makes the composer of the shell's current quick-add request through the factory the
// application gave the host's QML engine, starts it with the request's text, and tells the
// session while it is on screen.
class MacQuickAddHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacQuickAddView *view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)

public:
    explicit MacQuickAddHost(QObject *parent = nullptr);
    ~MacQuickAddHost() override;

    MacQuickAddView *view() const { return m_view.get(); }
    // The sheet shows the composer only while open; the last composer stays until the next one
    // replaces it, so nothing the closing sheet still binds ever reads a missing composer.
    bool isOpen() const { return m_isOpen; }

    Q_INVOKABLE void open(QObject *shell);
    // The sheet went: the session stops counting it. The draft's write, if one runs, goes on.
    Q_INVOKABLE void close();

signals:
    void viewChanged();
    void isOpenChanged();

private:
    std::unique_ptr<MacQuickAddView> m_view;
    QPointer<MacShellController> m_shell;
    bool m_isOpen = false;
};
