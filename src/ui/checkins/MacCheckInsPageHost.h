#pragma once

#include "ui/checkins/MacCheckInsPage.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Check-ins page for the view through the factory the application gave the host's QML
// engine, for the user the shell names. GUI thread.
class MacCheckInsPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacCheckInsPage *page READ page NOTIFY pageChanged)

public:
    explicit MacCheckInsPageHost(QObject *parent = nullptr);
    ~MacCheckInsPageHost() override;

    MacCheckInsPage *page() const { return m_page.get(); }
    void adopt(std::unique_ptr<MacCheckInsPage> page);
    // `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacCheckInsPage> m_page;
};
