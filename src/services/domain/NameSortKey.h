#pragma once

#include <QtCore/QCollatorSortKey>
#include <QtCore/QString>

#include <optional>

// A name's key for sorting many names in the user's locale with letter case aside, made once per
// name so a sort does not collate the same name again at every comparison. Keys of names that
// differ only in case compare equal, so a stable sort keeps their order. GUI thread.
class NameSortKey {
public:
    explicit NameSortKey(const QString &name);

    int compare(const NameSortKey &other) const;

private:
    // The locale's collation key; none in the C locale, whose keys would order by case.
    std::optional<QCollatorSortKey> m_key;
    QString m_folded;
};
