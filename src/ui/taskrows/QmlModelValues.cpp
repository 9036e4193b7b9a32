/*
 * Turns QVariants handed over from QML into the app's model values. Each reader first takes the
 * C++ value straight out when the variant already holds that type. Otherwise it unwraps a QJSValue
 * into plain maps and lists, turns a map into compact JSON text, parses that into a Json value and
 * calls the type's fromJson; a parse or conversion failure is logged at debug level and gives
 * nullopt. rowMeta and updatePreview read a map key by key through the same readers, and
 * profileMap goes the other way, building the map the avatar views read.
 */
#include "ui/taskrows/QmlModelValues.h"

#include "platform/logging/AppLog.h"

#include <QtCore/QJsonDocument>
#include <QtQml/QJSValue>

namespace qml_model_values {

namespace {

// A JavaScript value as plain maps and lists, so both ways QML hands values over read alike.
QVariant plain(const QVariant &value)
{
    // A QJSValue is converted to its variant form and any other variant passes through unchanged,
    // so a JavaScript object from QML ends up as a QVariantMap either way.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

std::optional<Json> jsonOf(const QVariant &raw)
{
    const QVariant value = plain(raw);
    // Only a map can describe a row: a list, string or null gives nullopt before any JSON is
    // built.
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QByteArray text = QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
    // Passing false for allow_exceptions makes parse return a discarded value instead of throwing
    // on bad text, which is why callers test is_discarded.
    return Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
}

// T must offer a static fromJson taking the Json value. An exception it throws is logged and
// becomes nullopt, so a malformed row never escapes to the view.
template <typename T>
std::optional<T> decoded(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<T>())
        return value.value<T>();
    const auto json = jsonOf(value);
    if (!json || json->is_discarded())
        return std::nullopt;
    try {
        return T::fromJson(*json);
    } catch (const std::exception &error) {
        qCDebug(zelvor::logging::AppLog::ui, "A row value from QML could not be read: %s", error.what());
        return std::nullopt;
    }
}

} // namespace

// Same steps as decoded, except that TaskItem::fromJson is given TimestampFormat::backendText to
// read the row's timestamps.
std::optional<TaskItem> task(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<TaskItem>())
        return value.value<TaskItem>();
    const auto json = jsonOf(value);
    if (!json || json->is_discarded())
        return std::nullopt;
    try {
        return TaskItem::fromJson(*json, TimestampFormat::backendText);
    } catch (const std::exception &error) {
        qCDebug(zelvor::logging::AppLog::ui, "A task from QML could not be read: %s", error.what());
        return std::nullopt;
    }
}

std::optional<Profile> profile(const QVariant &value)
{
    return decoded<Profile>(value);
}

std::optional<Project> project(const QVariant &value)
{
    return decoded<Project>(value);
}

QList<Profile> profiles(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QList<Profile>>())
        return value.value<QList<Profile>>();
    QList<Profile> result;
    // Entries that fail to read are dropped, so the result can be shorter than the input. A value
    // that does not convert to a list gives an empty list.
    for (const QVariant &entry : plain(value).toList()) {
        if (const auto person = profile(entry))
            result.append(*person);
    }
    return result;
}

TaskRowMeta rowMeta(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<TaskRowMeta>())
        return value.value<TaskRowMeta>();
    // A value that is not a map reads as an empty map, so every field falls back to its empty or
    // zero default instead of failing; a missing statusUpdateCount reads as 0.
    const QVariantMap map = plain(value).toMap();
    TaskRowMeta meta;
    meta.completionActor = decoded<TaskCompletionActor>(map.value(QStringLiteral("completionActor")));
    meta.assignees = profiles(map.value(QStringLiteral("assignees")));
    meta.statusUpdateCount = map.value(QStringLiteral("statusUpdateCount")).toLongLong();
    meta.project = project(map.value(QStringLiteral("project")));
    // The colour is copied only from a project that was read, so projectColor stays unset without
    // one.
    if (meta.project)
        meta.projectColor = meta.project->color;
    return meta;
}

std::optional<MacStatusUpdatePreview> updatePreview(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<MacStatusUpdatePreview>())
        return value.value<MacStatusUpdatePreview>();
    const QVariantMap map = plain(value).toMap();
    const auto update = decoded<StatusUpdate>(map.value(QStringLiteral("update")));
    // The preview exists only if the update reads. A missing or unreadable author still gives a
    // preview, with no author.
    if (!update)
        return std::nullopt;
    return MacStatusUpdatePreview{*update, profile(map.value(QStringLiteral("author")))};
}

QVariantMap profileMap(const Profile &person)
{
    // The id is written upper-case without braces; each unset optional field becomes a null
    // QVariant, which QML sees as null.
    return {
        {QStringLiteral("id"), person.id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("name"), person.name ? QVariant(*person.name) : QVariant()},
        {QStringLiteral("email"), person.email ? QVariant(*person.email) : QVariant()},
        {QStringLiteral("avatar"), person.avatar ? QVariant(*person.avatar) : QVariant()},
    };
}

} // namespace qml_model_values
