#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// The confirmation flow of a destructive button: a click only asks (isConfirming), the action
// is requested once per confirmation, and nothing is asked while the page is busy.
class DestructiveConfirmation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isBusy READ isBusy WRITE setBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool isConfirming READ isConfirming NOTIFY isConfirmingChanged)

public:
    using QObject::QObject;

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    bool isConfirming() const { return m_confirming; }

    // The button was clicked: show the alert, unless busy.
    Q_INVOKABLE void request();
    // The alert's confirming button: closes the alert and emits confirmed() once.
    Q_INVOKABLE void confirm();
    // "Cancel", Escape or any other close: closes the alert without the action.
    Q_INVOKABLE void dismiss();

signals:
    void isBusyChanged();
    void isConfirmingChanged();
    void confirmed();

private:
    void setConfirming(bool confirming);

    bool m_busy = false;
    bool m_confirming = false;
};
