#pragma once

#include <QtCore/QtGlobal>

#include <cstddef>

// What a tracker needs now, most urgent first. Only `behind` carries a value: the whole number of
// units the count lags its pace by (at least 1).
struct TrackerAttention {
    enum class Kind { overdue, behind, dueSoon, resetSoon, ok };

    Kind kind = Kind::ok;
    qint64 shortfall = 0;

    static TrackerAttention overdue() { return {Kind::overdue, 0}; }
    static TrackerAttention behind(qint64 shortfall) { return {Kind::behind, shortfall}; }
    static TrackerAttention dueSoon() { return {Kind::dueSoon, 0}; }
    static TrackerAttention resetSoon() { return {Kind::resetSoon, 0}; }
    static TrackerAttention ok() { return {Kind::ok, 0}; }

    // 0 for overdue … 4 for ok: the first key of the attention order.
    int rank() const { return static_cast<int>(kind); }
    bool needsAttention() const { return kind != Kind::ok; }

    friend bool operator==(const TrackerAttention &, const TrackerAttention &) = default;
};

size_t qHash(const TrackerAttention &attention, size_t seed = 0);
