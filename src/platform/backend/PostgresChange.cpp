#include "platform/backend/PostgresChange.h"

#include "platform/backend/BackendError.h"

namespace zelvor::backend {

namespace {

[[noreturn]] void reject(const QString &why)
{
    throw BackendError(BackendError::Kind::Protocol, QStringLiteral("Malformed row change: %1").arg(why));
}

QString text(const nlohmann::ordered_json &data, const char *key, bool required)
{
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) {
        if (required)
            reject(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
        return {};
    }
    if (!it->is_string())
        reject(QStringLiteral("\"%1\" must be text").arg(QLatin1String(key)));
    return QString::fromStdString(it->get<std::string>());
}

nlohmann::ordered_json object(const nlohmann::ordered_json &data, const char *key)
{
    const auto it = data.find(key);
    if (it == data.end() || it->is_null())
        return nlohmann::ordered_json::object();
    if (!it->is_object())
        reject(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
    return *it;
}

} // namespace

PostgresChange PostgresChange::fromPayloadData(const nlohmann::ordered_json &data)
{
    if (!data.is_object())
        reject(QStringLiteral("the change data is not an object"));
    PostgresChange change;
    const QString type = data.contains("type") ? text(data, "type", true) : text(data, "eventType", true);
    if (type == u"INSERT")
        change.type = Type::Insert;
    else if (type == u"UPDATE")
        change.type = Type::Update;
    else if (type == u"DELETE")
        change.type = Type::Delete;
    else
        reject(QStringLiteral("unknown change type \"%1\"").arg(type));
    change.schema = text(data, "schema", true);
    change.table = text(data, "table", true);
    change.commitTimestamp = text(data, "commit_timestamp", false);
    change.record = object(data, "record");
    change.oldRecord = object(data, "old_record");
    return change;
}

} // namespace zelvor::backend
