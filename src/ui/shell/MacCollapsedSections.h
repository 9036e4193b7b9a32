#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class MacSidebarMemory;

// Which sidebar groups the signed-in user collapsed: read from the sidebar memory when the user
// changes and written back with every toggle. GUI thread only.
class MacCollapsedSections : public QObject {
    Q_OBJECT

public:
    explicit MacCollapsedSections(MacSidebarMemory &memory, QObject *parent = nullptr);

    const QSet<QString> &ids() const { return m_ids; }
    const std::optional<QUuid> &userId() const { return m_userId; }

    // Reads the user's groups (none when signed out); announces nothing, the caller redraws.
    void setUserId(std::optional<QUuid> userId);
    void toggle(const QString &groupId);
    void expand(const QString &groupId);
    // A deleted section leaves no mark behind.
    void forget(const QString &groupId);

signals:
    void changed();

private:
    void save();

    MacSidebarMemory &m_memory;
    std::optional<QUuid> m_userId;
    QSet<QString> m_ids;
};
