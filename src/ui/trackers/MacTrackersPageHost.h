#pragma once

#include "ui/trackers/MacTrackersPage.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Trackers page for the view through the factory the application gave the host's QML
// engine, for the user the shell names, and keeps it grouped like the shell's sidebar. GUI thread.
class MacTrackersPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacTrackersPage *page READ page NOTIFY pageChanged)

public:
    explicit MacTrackersPageHost(QObject *parent = nullptr);
    ~MacTrackersPageHost() override;

    MacTrackersPage *page() const { return m_page.get(); }
    // `shell` (optional) supplies the window's session and sidebar sections.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacTrackersPage> m_page;
};
