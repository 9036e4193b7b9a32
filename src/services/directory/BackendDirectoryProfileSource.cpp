#include "services/directory/BackendDirectoryProfileSource.h"

#include "platform/backend/BackendClient.h"

using zelvor::backend::FilterValue;
using zelvor::backend::RestResponse;
using zelvor::backend::SortDirection;

namespace {

const QString profilesTable = QStringLiteral("profiles");

Profile decodeProfile(const Json &row)
{
    return Profile::fromJson(row);
}

QList<Profile> decodeProfiles(const RestResponse &response)
{
    const auto rows = response.rows(decodeProfile);
    return QList<Profile>(rows.begin(), rows.end());
}

} // namespace

BackendDirectoryProfileSource::BackendDirectoryProfileSource(zelvor::backend::BackendClient &client) : m_client(client)
{
}

QCoro::Task<Profile> BackendDirectoryProfileSource::fetchProfile(QUuid id)
{
    auto query = m_client.from(profilesTable);
    query.select().eq(QStringLiteral("id"), id).single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeProfile);
}

QCoro::Task<QList<Profile>> BackendDirectoryProfileSource::fetchProfiles(QList<QUuid> ids)
{
    if (ids.isEmpty())
        co_return QList<Profile>{};
    QList<FilterValue> values;
    for (const QUuid &id : ids)
        values.append(FilterValue(id));
    auto query = m_client.from(profilesTable);
    query.select().in(QStringLiteral("id"), values);
    co_return decodeProfiles(co_await m_client.rest().execute(query));
}

QCoro::Task<QList<Profile>> BackendDirectoryProfileSource::fetchOrganizationMembers(QString organizationName)
{
    auto query = m_client.from(profilesTable);
    query.select()
        .eq(QStringLiteral("organization_name"), organizationName)
        .eq(QStringLiteral("status"), QStringLiteral("active"));
    co_return decodeProfiles(co_await m_client.rest().execute(query));
}

QCoro::Task<QList<Profile>> BackendDirectoryProfileSource::fetchProjectManagers(QList<QString> organizationNames)
{
    if (organizationNames.isEmpty())
        co_return QList<Profile>{};
    QList<FilterValue> names;
    for (const QString &name : organizationNames)
        names.append(FilterValue(name));
    auto query = m_client.from(profilesTable);
    query.select()
        .in(QStringLiteral("organization_name"), names)
        .eq(QStringLiteral("role"), QStringLiteral("pm"))
        .eq(QStringLiteral("status"), QStringLiteral("active"))
        .order(QStringLiteral("name"), SortDirection::Ascending);
    co_return decodeProfiles(co_await m_client.rest().execute(query));
}

QCoro::Task<Profile> BackendDirectoryProfileSource::updateTimezone(QUuid id, QString timezone)
{
    auto query = m_client.from(profilesTable);
    query.update(Json{{"timezone", timezone.toStdString()}}).eq(QStringLiteral("id"), id).select().single();
    const RestResponse response = co_await m_client.rest().execute(query);
    co_return response.row(decodeProfile);
}
