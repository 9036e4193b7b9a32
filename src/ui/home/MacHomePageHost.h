#pragma once

#include "ui/home/MacHomePage.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes My Home for the view through the factory the application gave the host's QML
// engine, for the user the shell names. GUI thread.
class MacHomePageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacHomePage *page READ page NOTIFY pageChanged)

public:
    explicit MacHomePageHost(QObject *parent = nullptr);
    ~MacHomePageHost() override;

    MacHomePage *page() const { return m_page.get(); }
    void adopt(std::unique_ptr<MacHomePage> page);
    // `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacHomePage> m_page;
};
