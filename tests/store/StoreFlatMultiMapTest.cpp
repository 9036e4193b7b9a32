#include "store/StoreFlatMultiMap.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace {

// Keys that crowd into four homes near the end of the table, so runs wrap around its end and
// every removal has neighbours to shift back.
struct CrowdedKey {
    quint64 value = 0;
    friend bool operator==(const CrowdedKey &, const CrowdedKey &) = default;
};
quint64 storeFlatHash(const CrowdedKey &key)
{
    return ~quint64(0) - (key.value % 4);
}

template <typename Key>
std::multiset<int> valuesOf(const StoreFlatMultiMap<Key, int> &map, const Key &key)
{
    std::multiset<int> values;
    map.forEach(key, [&](int value) { values.insert(value); });
    return values;
}

// Random inserts and removals against an ordered set of pairs: every key answers exactly the
// values the reference holds for it, through growth, wrapped runs and backward shifts.
template <typename Key, typename MakeKey>
void expectTheReferencePairs(MakeKey makeKey, int keyCount)
{
    std::mt19937 random(11);
    StoreFlatMultiMap<Key, int> map;
    std::set<std::pair<int, int>> reference;
    for (int step = 0; step < 4000; ++step) {
        const int key = int(random() % keyCount);
        const int value = int(random() % 3);
        if (random() % 3 == 0) {
            map.remove(makeKey(key), value);
            reference.erase({key, value});
        } else {
            map.insert(makeKey(key), value);
            reference.insert({key, value});
        }
        ASSERT_EQ(map.size(), qsizetype(reference.size())) << step;
    }
    for (int key = 0; key < keyCount; ++key) {
        std::multiset<int> expected;
        for (auto it = reference.lower_bound({key, 0}); it != reference.end() && it->first == key; ++it)
            expected.insert(it->second);
        EXPECT_EQ(valuesOf(map, makeKey(key)), expected) << key;
    }
}

} // namespace

TEST(StoreFlatMultiMapTest, AnswersThePairsItHoldsThroughInsertsAndRemovals)
{
    expectTheReferencePairs<QUuid>([](int key) { return QUuid(quint32(key), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }, 300);
    expectTheReferencePairs<quint64>([](int key) { return quint64(key); }, 300);
    expectTheReferencePairs<CrowdedKey>([](int key) { return CrowdedKey{quint64(key)}; }, 40);
}

TEST(StoreFlatMultiMapTest, HoldsEachPairOnceAndSeveralValuesPerKey)
{
    const QUuid key = QUuid::createUuid();
    StoreFlatMultiMap<QUuid, int> map;
    EXPECT_EQ(map.value(key, -1), -1);
    map.remove(key, 1); // nothing held: nothing happens

    map.insert(key, 1);
    map.insert(key, 1);
    map.insert(key, 2);
    EXPECT_EQ(map.size(), 2);
    EXPECT_EQ(valuesOf(map, key), (std::multiset<int>{1, 2}));
    EXPECT_TRUE(map.contains(key, 2));
    EXPECT_FALSE(map.contains(QUuid::createUuid(), 2));

    map.remove(key, 1);
    EXPECT_EQ(map.value(key, -1), 2);
    map.clear();
    EXPECT_EQ(map.size(), 0);
    EXPECT_EQ(map.value(key, -1), -1);
    map.insert(key, 3);
    EXPECT_EQ(map.value(key), 3);
}
