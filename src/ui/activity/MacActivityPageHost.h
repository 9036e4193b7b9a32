#pragma once

#include "ui/activity/MacActivityPage.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Activity page for the view through the factory the application gave the host's QML
// engine, for the user the shell names. GUI thread.
class MacActivityPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacActivityPage *page READ page NOTIFY pageChanged)

public:
    explicit MacActivityPageHost(QObject *parent = nullptr);
    ~MacActivityPageHost() override;

    MacActivityPage *page() const { return m_page.get(); }
    void adopt(std::unique_ptr<MacActivityPage> page);
    // `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacActivityPage> m_page;
};
