#pragma once

#include "platform/foundation/Timestamp.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace zelvor::backend {

// A value compared in a REST filter, already in its wire text: UUIDs in upper-case canonical
// form, Booleans as "true"/"false", instants as ISO 8601 UTC with milliseconds and "Z".
// The text is percent-encoded (and quoted where the REST syntax needs it) when sent.
class FilterValue {
public:
    FilterValue(const QString &text) : m_text(text) { }
    FilterValue(const char *text) : m_text(QString::fromUtf8(text)) { }
    FilterValue(const QUuid &uuid);
    FilterValue(bool value) : m_text(value ? QStringLiteral("true") : QStringLiteral("false")) { }
    FilterValue(int value) : m_text(QString::number(value)) { }
    FilterValue(qint64 value) : m_text(QString::number(value)) { }
    FilterValue(double value);
    FilterValue(const QDateTime &instant);
    FilterValue(Timestamp instant);

    static FilterValue fromText(QString text) { return FilterValue(text); }

    const QString &text() const { return m_text; }
    bool operator==(const FilterValue &) const = default;

private:
    QString m_text;
};

} // namespace zelvor::backend
