/*
 * Turns the data object of a realtime row-change payload into a PostgresChange, checking each
 * field's type and rejecting anything malformed with a Protocol BackendError. Record fields stay
 * views into the payload's document, which the change holds as well.
 */
#include "platform/backend/PostgresChange.h"

#include "platform/backend/BackendError.h"
#include "platform/foundation/JsonObjectReader.h"

namespace zelvor::backend {

namespace {

[[noreturn]] void rejectChange(const QString &why)
{
    throw BackendError(BackendError::Kind::Protocol, QStringLiteral("Malformed row change: %1").arg(why));
}

// A missing key and a null value are treated alike: rejected when required, otherwise an empty
// string.
QString text(const JsonObjectReader &data, const char *key, bool required)
{
    const std::optional<JsonView> value = data.find(key);
    if (!value || value->isNull()) {
        if (required)
            rejectChange(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
        return {};
    }
    if (!value->isString())
        rejectChange(QStringLiteral("\"%1\" must be text").arg(QLatin1String(key)));
    const std::string_view text = value->stringValue();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

JsonView object(const JsonObjectReader &data, const char *key)
{
    const std::optional<JsonView> value = data.find(key);
    // A missing or null record becomes the shared empty object, so callers always get an object
    // view.
    if (!value || value->isNull())
        return PostgresChange::emptyRecord();
    if (!value->isObject())
        rejectChange(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
    return *value;
}

} // namespace

JsonView PostgresChange::emptyRecord()
{
    // Shared by every change without a record: read-only, so any thread may read it.
    static const JsonView empty = JsonView::parse("{}");
    return empty;
}

PostgresChange PostgresChange::fromPayloadData(const JsonView &data, const JsonView &document)
{
    if (!data.isObject())
        rejectChange(QStringLiteral("the change data is not an object"));
    const JsonObjectReader reader(data, TimestampFormat::realtime);
    PostgresChange change;
    change.document = document;
    // "type" is preferred whenever the key is present, even if it is null, in which case it is
    // rejected as missing; "eventType" is read only when "type" is absent.
    const QString type = reader.find("type") ? text(reader, "type", true) : text(reader, "eventType", true);
    // Matching is exact, so "insert" in lower case is an unknown type.
    if (type == u"INSERT")
        change.type = Type::Insert;
    else if (type == u"UPDATE")
        change.type = Type::Update;
    else if (type == u"DELETE")
        change.type = Type::Delete;
    else
        rejectChange(QStringLiteral("unknown change type \"%1\"").arg(type));
    change.schema = text(reader, "schema", true);
    change.table = text(reader, "table", true);
    // Unlike schema and table, the commit timestamp may be missing and is then empty.
    change.commitTimestamp = text(reader, "commit_timestamp", false);
    change.record = object(reader, "record");
    change.oldRecord = object(reader, "old_record");
    return change;
}

} // namespace zelvor::backend
