#pragma once

#include "platform/foundation/RawValueTraits.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QLatin1StringView>
#include <QtCore/QList>

#include <cstddef>
#include <optional>

// Feeds a row's fields, in declaration order, into one hash: an optional as a presence marker
// followed by its value, a list as its element count followed by its elements, an enumeration
// as its raw text. Equal rows hash equally.
class HashBuilder {
public:
    explicit HashBuilder(size_t seed = 0) : hash_(seed) { }

    template <typename T>
    requires(!RawValueEnum<T>) HashBuilder &add(const T &value)
    {
        combine(qHash(value, 0));
        return *this;
    }

    HashBuilder &add(bool value)
    {
        combine(value ? 1u : 0u);
        return *this;
    }

    template <RawValueEnum E>
    HashBuilder &add(const E &value)
    {
        const std::string_view raw = rawValue(value);
        combine(qHash(QLatin1StringView(raw.data(), static_cast<qsizetype>(raw.size())), 0));
        return *this;
    }

    template <typename T>
    HashBuilder &add(const std::optional<T> &value)
    {
        add(value.has_value());
        if (value)
            add(*value);
        return *this;
    }

    template <typename T>
    HashBuilder &add(const QList<T> &values)
    {
        combine(qHash(values.size(), 0));
        for (const T &value : values)
            add(value);
        return *this;
    }

    size_t result() const { return hash_; }

private:
    void combine(size_t value) { hash_ ^= value + 0x9e3779b97f4a7c15ULL + (hash_ << 6) + (hash_ >> 2); }

    size_t hash_;
};
