#pragma once

#include "ui/calendar/MacCalendarView.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the calendar page for the view, through the calendar page factory the application gave
// the host's QML engine, for the user the shell names, and mounts it.
class MacCalendarViewHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacCalendarView *page READ page NOTIFY pageChanged)

public:
    explicit MacCalendarViewHost(QObject *parent = nullptr);
    ~MacCalendarViewHost() override;

    MacCalendarView *page() const { return m_page.get(); }
    // Shows a page made elsewhere, replacing the current one, and mounts it.
    void adopt(std::unique_ptr<MacCalendarView> page);

    // `shell` (optional) supplies the sidebar sections and the session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacCalendarView> m_page;
};
