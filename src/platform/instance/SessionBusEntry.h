#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace zelvor::instance {

class InstanceRequestHandler;

// The running instance on the session bus: "com.zelvor.Zelvor" at "/com/zelvor/Zelvor" with
// Activate() and AddSelection(text) -> error text (empty when taken).
class SessionBusEntry : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.zelvor.Zelvor")
public:
    static constexpr auto serviceName = "com.zelvor.Zelvor";
    static constexpr auto objectPath = "/com/zelvor/Zelvor";

    explicit SessionBusEntry(InstanceRequestHandler &handler, QObject *parent = nullptr);
    ~SessionBusEntry() override;

    // Registers on the session bus; false when there is none or the name is taken.
    bool registerOnSessionBus();

public slots:
    void Activate();
    QString AddSelection(const QString &text);

private:
    InstanceRequestHandler &m_handler;
    bool m_registered = false;
};

} // namespace zelvor::instance
