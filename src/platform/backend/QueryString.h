#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace zelvor::backend {

// Query parameters kept in order and percent-encoded in full when applied, so that reserved
// characters in values ('&', '=', '#', '+', '%') reach the server as the text they are.
class QueryString {
public:
    void add(const QString &key, const QString &value) { m_items.append({key, value}); }
    bool isEmpty() const { return m_items.isEmpty(); }
    QString encoded() const;
    void applyTo(QUrl &url) const;

private:
    QList<QPair<QString, QString>> m_items;
};

} // namespace zelvor::backend
