#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>

// Remembers, per list key, how far a page's list was scrolled, so a page shown again opens where
// it was left. Offsets are kept in base points (divided by the interface scale), so a page comes
// back to the same content after the interface size changed. Lives as long as the process; GUI
// thread only.
class MacScrollMemory : public QObject {
    Q_OBJECT
public:
    using ScaleSource = std::function<double()>;

    explicit MacScrollMemory(ScaleSource interfaceScale, QObject *parent = nullptr);

    // Every change of a page's vertical content offset.
    Q_INVOKABLE void recordOffset(double offset, const QString &key);
    // The row at the top of a list whose rows vary in height, and how far it was scrolled into
    // (an empty id at the top). A list places rows far from those it has laid out by estimate,
    // so after the offset is restored the list puts this row back exactly.
    Q_INVOKABLE void recordTopRow(const QString &itemId, double offset, const QString &key);
    Q_INVOKABLE QString topRowId(const QString &key) const { return m_topRows.value(key).itemId; }
    // In current points.
    Q_INVOKABLE double topRowOffset(const QString &key) const;
    // The offset to restore now, in current points, when one worth restoring is remembered; the
    // key then counts as restoring until endRestore.
    std::optional<double> restoreTarget(const QString &key);
    void endRestore(const QString &key);
    // Forgets every offset and top row; restores that are running go on.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void forget(const QString &key);

    bool isRestoring(const QString &key) const { return m_restoring.contains(key); }
    std::optional<double> storedOffset(const QString &key) const;

private:
    ScaleSource m_interfaceScale;
    struct TopRow {
        QString itemId;
        double offset = 0;
    };

    QHash<QString, double> m_offsets;
    QHash<QString, TopRow> m_topRows;
    QSet<QString> m_restoring;
};
