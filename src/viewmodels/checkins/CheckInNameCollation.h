#pragma once

#include <QtCore/QCollator>
#include <QtCore/QCollatorSortKey>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QString>

// Case-insensitive comparison of people's names under one locale, with each name's sort key made
// once and kept: the roster is sorted again on every change of the day's check-ins or of the
// directory, and building keys is what such a sort spends its time on. GUI thread.
class CheckInNameCollation {
public:
    explicit CheckInNameCollation(const QLocale &locale = QLocale());

    const QLocale &locale() const { return m_locale; }
    // Forgets the keys when the locale is another one.
    void setLocale(const QLocale &locale);
    // Whether `a` sorts before `b`.
    bool lessThan(const QString &a, const QString &b);
    qsizetype cachedKeyCount() const { return m_keys.size(); }

private:
    const QCollatorSortKey &key(const QString &name);

    QLocale m_locale;
    QCollator m_collator;
    QHash<QString, QCollatorSortKey> m_keys;
};
