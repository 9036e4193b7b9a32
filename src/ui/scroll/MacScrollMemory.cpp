/*
 * Keeps, per key, a scroll offset and a top row in base points: each value is divided by the
 * interface scale when recorded and multiplied by it when read, so 300 recorded at scale 1.5 is
 * kept as 200 and read back as 400 at scale 2. restoreTarget marks a key as restoring, and until
 * endRestore clears it every record for that key is dropped; clear and forget leave those marks
 * alone.
 */
#include "ui/scroll/MacScrollMemory.h"

#include <algorithm>

MacScrollMemory::MacScrollMemory(ScaleSource interfaceScale, QObject *parent)
    : QObject(parent), m_interfaceScale(std::move(interfaceScale))
{
}

void MacScrollMemory::recordOffset(double offset, const QString &key)
{
    // Scrolling caused by the restore itself must not overwrite the offset it is restoring to.
    if (m_restoring.contains(key))
        return;
    // Rubber-banding above the top counts as the top.
    m_offsets.insert(key, std::max(0.0, offset) / m_interfaceScale());
}

void MacScrollMemory::recordTopRow(const QString &itemId, double offset, const QString &key)
{
    if (m_restoring.contains(key))
        return;
    if (itemId.isEmpty())
        m_topRows.remove(key);
    else
        m_topRows.insert(key, {itemId, std::max(0.0, offset) / m_interfaceScale()});
}

double MacScrollMemory::topRowOffset(const QString &key) const
{
    // A key with no top row reads as a default TopRow, so its offset is 0.
    return m_topRows.value(key).offset * m_interfaceScale();
}

std::optional<double> MacScrollMemory::restoreTarget(const QString &key)
{
    const auto found = m_offsets.constFind(key);
    if (found == m_offsets.cend())
        return std::nullopt;
    const double target = *found * m_interfaceScale();
    // Half a point or less counts as the top, so nothing is scrolled and the key is not marked
    // restoring.
    if (target <= 0.5)
        return std::nullopt;
    m_restoring.insert(key);
    return target;
}

void MacScrollMemory::endRestore(const QString &key)
{
    m_restoring.remove(key);
}

void MacScrollMemory::clear()
{
    m_offsets.clear();
    m_topRows.clear();
}

void MacScrollMemory::forget(const QString &key)
{
    m_offsets.remove(key);
    m_topRows.remove(key);
}

std::optional<double> MacScrollMemory::storedOffset(const QString &key) const
{
    const auto found = m_offsets.constFind(key);
    if (found == m_offsets.cend())
        return std::nullopt;
    // In base points, not multiplied by the current scale.
    return *found;
}

#include "moc_MacScrollMemory.cpp"
