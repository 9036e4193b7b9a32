#pragma once

#include "ui/statusupdates/MacStatusUpdatesPage.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Status Updates page for the view through the factory the application gave the host's QML
// engine, for the user the shell names. GUI thread.
class MacStatusUpdatesPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacStatusUpdatesPage *page READ page NOTIFY pageChanged)

public:
    explicit MacStatusUpdatesPageHost(QObject *parent = nullptr);
    ~MacStatusUpdatesPageHost() override;

    MacStatusUpdatesPage *page() const { return m_page.get(); }
    void adopt(std::unique_ptr<MacStatusUpdatesPage> page);
    // `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacStatusUpdatesPage> m_page;
};
