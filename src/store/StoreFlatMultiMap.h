#pragma once

#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// The hash a flat map spreads its keys by. A task id is random in most of its bits already; the
// multiply folds every bit into the top ones, which pick the slot, so ids made by hand spread too.
inline quint64 storeFlatHash(quint64 key)
{
    return key * 0x9E3779B97F4A7C15ULL;
}
inline quint64 storeFlatHash(const QUuid &key)
{
    quint64 halves[2];
    static_assert(sizeof(halves) == sizeof(QUuid));
    std::memcpy(halves, &key, sizeof(halves));
    return storeFlatHash(halves[0] ^ std::rotl(halves[1], 29));
}

// A map from keys to values that may hold several values for one key (each pair once), kept in
// one flat array with open addressing. A look-up reads one slot, or a few neighbours, and no
// node of its own per key: in a large workspace each node is one more trip to main memory.
// Removal shifts the following slots back, so no tombstones pile up.
template <typename Key, typename Value>
class StoreFlatMultiMap {
public:
    qsizetype size() const { return m_count; }

    void reserve(qsizetype count)
    {
        if (count * 2 > qsizetype(m_slots.size()))
            rehash(std::bit_ceil(quint64(count * 2)));
    }

    // Empties the map and keeps its room, for a refill of about the same size.
    void clear()
    {
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_count = 0;
    }

    bool contains(const Key &key, const Value &value) const
    {
        bool found = false;
        forEach(key, [&](const Value &held) { found = found || held == value; });
        return found;
    }

    // Adds the pair unless it is there already.
    void insert(const Key &key, const Value &value)
    {
        reserve(m_count + 1);
        qsizetype at = home(key);
        for (; m_slots[at].used; at = next(at)) {
            if (m_slots[at].key == key && m_slots[at].value == value)
                return;
        }
        m_slots[at] = {key, value, true};
        ++m_count;
    }

    // Removes the pair if it is there.
    void remove(const Key &key, const Value &value)
    {
        if (m_slots.empty())
            return;
        for (qsizetype at = home(key); m_slots[at].used; at = next(at)) {
            if (m_slots[at].key == key && m_slots[at].value == value) {
                shiftBackInto(at);
                --m_count;
                return;
            }
        }
    }

    // Visits the values held for the key, in no particular order.
    template <typename Visitor>
    void forEach(const Key &key, Visitor visit) const
    {
        if (m_slots.empty())
            return;
        for (qsizetype at = home(key); m_slots[at].used; at = next(at)) {
            if (m_slots[at].key == key)
                visit(m_slots[at].value);
        }
    }

    // The first value held for the key, or `fallback`.
    Value value(const Key &key, const Value &fallback = Value()) const
    {
        if (m_slots.empty())
            return fallback;
        for (qsizetype at = home(key); m_slots[at].used; at = next(at)) {
            if (m_slots[at].key == key)
                return m_slots[at].value;
        }
        return fallback;
    }

private:
    struct Slot {
        Key key{};
        Value value{};
        bool used = false;
    };

    qsizetype mask() const { return qsizetype(m_slots.size()) - 1; }
    qsizetype next(qsizetype at) const { return (at + 1) & mask(); }
    qsizetype home(const Key &key) const
    {
        return qsizetype(storeFlatHash(key) >> (64 - std::countr_zero(quint64(m_slots.size()))));
    }

    // Empties the slot at `hole`, moving back each later slot of the run whose home lies at or
    // before the hole, so every key stays reachable from its home without gaps.
    void shiftBackInto(qsizetype hole)
    {
        for (qsizetype at = next(hole); m_slots[at].used; at = next(at)) {
            const qsizetype wanted = home(m_slots[at].key);
            // The slot may move when its home is not within (hole, at], cyclically.
            const bool homeAfterHole = hole <= at ? (wanted > hole && wanted <= at) : (wanted > hole || wanted <= at);
            if (!homeAfterHole) {
                m_slots[hole] = m_slots[at];
                hole = at;
            }
        }
        m_slots[hole] = Slot{};
    }

    void rehash(quint64 slotCount)
    {
        std::vector<Slot> old(slotCount < 8 ? 8 : slotCount);
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (!slot.used)
                continue;
            qsizetype at = home(slot.key);
            while (m_slots[at].used)
                at = next(at);
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
};
