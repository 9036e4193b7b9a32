#pragma once

#include "ui/search/MacSearchPanel.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes a search panel for the view through the factory the application gave the host's QML
// engine, for the user the shell names: one panel,
// and so one model, per presentation. GUI thread.
class MacSearchPanelHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacSearchPanel *panel READ page NOTIFY pageChanged)

public:
    explicit MacSearchPanelHost(QObject *parent = nullptr);
    ~MacSearchPanelHost() override;

    MacSearchPanel *page() const { return m_page.get(); }
    void adopt(std::unique_ptr<MacSearchPanel> page);
    // `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacSearchPanel> m_page;
};
