#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// SQL text with its '?' placeholders' values in text order, so fragments concatenate safely.
struct SqlFragment {
    QString text;
    QVariantList values;

    SqlFragment() = default;
    SqlFragment(QString sql) : text(std::move(sql)) { } // NOLINT: plain text converts implicitly

    static SqlFragment value(const QVariant &v)
    {
        SqlFragment f(QStringLiteral("?"));
        f.values << v;
        return f;
    }
    static QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

    bool isEmpty() const { return text.isEmpty(); }
    SqlFragment &operator+=(const SqlFragment &other)
    {
        text += other.text;
        values += other.values;
        return *this;
    }
    friend SqlFragment operator+(SqlFragment a, const SqlFragment &b) { return a += b; }
};
