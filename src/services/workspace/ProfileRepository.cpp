/*
 * Builds REST queries on the "profiles" table through the shared BackendClient and decodes the
 * rows into Profile values. Reads filter by id, organisation, status or role. Every write goes
 * through updateProfile, which patches one row by id and asks for the stored row back, so each
 * public update method only shapes its JSON patch. The repository keeps no state beyond the client
 * reference.
 */
#include "services/workspace/ProfileRepository.h"

#include "platform/backend/BackendClient.h"
#include "services/workspace/SingleKeyObject.h"

using zelvor::backend::FilterValue;
using zelvor::backend::RestResponse;
using zelvor::backend::Returning;
using zelvor::backend::SortDirection;

namespace {

const QString profiles = QStringLiteral("profiles");

// Adapter passed to RestResponse::row so single-row reads and writes decode the same way.
Profile decodeProfile(const JsonView &row)
{
    return Profile::fromJson(row);
}

} // namespace

ProfileRepository::ProfileRepository(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<Profile> ProfileRepository::fetchProfile(QUuid id, zelvor::async::CancellationToken token)
{
    // A fresh query builder per call, so filters from one request never leak into another.
    auto query = m_client.from(profiles);
    // single() asks for exactly one row, which makes a missing or duplicated id an error instead
    // of an empty result.
    query.select().eq(QStringLiteral("id"), id).single();
    const RestResponse response = co_await m_client.rest().execute(query, std::move(token));
    co_return response.row(decodeProfile);
}

QCoro::Task<QList<Profile>> ProfileRepository::fetchProfiles(QList<QUuid> ids)
{
    // An "in" filter with no values would be a malformed or useless request, so an empty list
    // returns at once without touching the network.
    if (ids.isEmpty())
        co_return QList<Profile>{};
    // Each id is wrapped as a FilterValue for the "in" filter, keeping the caller's order and any
    // duplicates.
    QList<FilterValue> values;
    for (const QUuid &id : ids)
        values.append(FilterValue(id));
    auto query = m_client.from(profiles);
    query.select().in(QStringLiteral("id"), values);
    co_return (co_await m_client.rest().execute(query)).listOf<Profile>();
}

QCoro::Task<QList<Profile>> ProfileRepository::fetchOrganizationProfiles(QString organizationName)
{
    auto query = m_client.from(profiles);
    // Equality on organization_name with no status filter, sorted by name ascending.
    query.select()
        .eq(QStringLiteral("organization_name"), organizationName)
        .order(QStringLiteral("name"), SortDirection::Ascending);
    co_return (co_await m_client.rest().execute(query)).listOf<Profile>();
}

QCoro::Task<QList<Profile>> ProfileRepository::fetchActiveMembers(QString organizationName)
{
    auto query = m_client.from(profiles);
    // Two equality filters combine as AND, so only rows of that organisation whose status is
    // exactly "active" come back.
    query.select()
        .eq(QStringLiteral("organization_name"), organizationName)
        .eq(QStringLiteral("status"), QStringLiteral("active"));
    co_return (co_await m_client.rest().execute(query)).listOf<Profile>();
}

QCoro::Task<QList<Profile>> ProfileRepository::fetchProjectManagers(QList<QString> organizationNames)
{
    // Same early return as fetchProfiles: no organisations means no request and an empty list.
    if (organizationNames.isEmpty())
        co_return QList<Profile>{};
    QList<FilterValue> names;
    for (const QString &name : organizationNames)
        names.append(FilterValue(name));
    auto query = m_client.from(profiles);
    // The conditions are ANDed. For example, ["A", "B"] returns active rows with role "pm" whose
    // organisation is A or B, sorted by name.
    query.select()
        .in(QStringLiteral("organization_name"), names)
        .eq(QStringLiteral("role"), QStringLiteral("pm"))
        .eq(QStringLiteral("status"), QStringLiteral("active"))
        .order(QStringLiteral("name"), SortDirection::Ascending);
    co_return (co_await m_client.rest().execute(query)).listOf<Profile>();
}

QCoro::Task<Profile> ProfileRepository::updateProfile(QUuid id, Json patch)
{
    auto query = m_client.from(profiles);
    // Returning::Representation with select() and single() makes the PATCH answer with the updated
    // row, so callers get the stored values without a second read.
    query.update(std::move(patch)).eq(QStringLiteral("id"), id).returning(Returning::Representation).select().single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeProfile);
}

QCoro::Task<Profile> ProfileRepository::updateTimezone(QUuid id, QString timezone)
{
    // The time zone is sent as UTF-8 text under the "timezone" key.
    co_return co_await updateProfile(id, singleKeyObject("timezone", timezone.toStdString()));
}

QCoro::Task<Profile> ProfileRepository::updateNotificationPreference(QUuid id, NotificationPreferenceColumn column,
                                                                     bool isOn)
{
    // The patch key comes from the column object, so the set of allowed preference columns is
    // decided by NotificationPreferenceColumn.
    co_return co_await updateProfile(id, notificationPreferencePatch(column, isOn));
}

QCoro::Task<Profile> ProfileRepository::updateAvatar(QUuid id, QString avatarUrl)
{
    co_return co_await updateProfile(id, singleKeyObject("avatar", avatarUrl.toStdString()));
}

QCoro::Task<Profile> ProfileRepository::updateDetails(QUuid id, QString name, QString email)
{
    // The patch starts from a one-key object and gains "email", giving for example {"name": "Ann",
    // "email": "ann@x"} in one PATCH.
    Json patch = singleKeyObject("name", name.toStdString());
    patch["email"] = email.toStdString();
    co_return co_await updateProfile(id, std::move(patch));
}

// Static and free of I/O, so the exact body of a preference write can be built and checked without
// a client.
Json ProfileRepository::notificationPreferencePatch(const NotificationPreferenceColumn &column, bool isOn)
{
    Json patch = Json::object();
    patch[column.columnName().toStdString()] = isOn;
    return patch;
}
