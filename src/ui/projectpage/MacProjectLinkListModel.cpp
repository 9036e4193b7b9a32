/*
 * Turns a project into the links card's rows. rowsOf() gives each row a fixed id (legacy-website,
 * legacy-media, link-N) for replaceRows() to match on, and an openable address only when
 * openableLinkURL() accepts its text. data() serves each row's fields by role, with the source
 * given as text.
 */
#include "ui/projectpage/MacProjectLinkListModel.h"

#include "services/domain/LinkRules.h"

namespace {

std::optional<QString> presentText(const std::optional<QString> &field)
{
    // A missing field and one holding only white space both count as absent, so neither makes a
    // row.
    if (!field)
        return std::nullopt;
    const QString trimmed = field->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

MacProjectLinkRow row(MacProjectLinkRow::Source source, QString id, int index, QString urlText, QString title)
{
    // openableUrl starts empty and is filled only for an accepted address, so isOpenable is false
    // for any address the link rules reject.
    MacProjectLinkRow value{source, std::move(id), index, std::move(urlText), std::move(title), {}};
    if (const std::optional<QUrl> openable = openableLinkURL(value.urlText))
        value.openableUrl = openable->toString(QUrl::FullyEncoded);
    return value;
}

QString sourceText(MacProjectLinkRow::Source source)
{
    switch (source) {
    case MacProjectLinkRow::Source::website:
        return QStringLiteral("website");
    case MacProjectLinkRow::Source::media:
        return QStringLiteral("media");
    case MacProjectLinkRow::Source::stored:
        // Breaking out instead of returning lets the fallback after the switch cover stored rows
        // and any out-of-range value.
        break;
    }
    return QStringLiteral("stored");
}

} // namespace

QList<MacProjectLinkRow> MacProjectLinkListModel::rowsOf(const Project &project)
{
    QList<MacProjectLinkRow> rows;
    if (const std::optional<QString> website = presentText(project.website)) {
        // The website row is titled by its host label, falling back to the trimmed address when
        // linkHostLabel() yields none.
        rows.append(row(MacProjectLinkRow::Source::website, QStringLiteral("legacy-website"), -1, *website,
                        linkHostLabel(*website).value_or(*website)));
    }
    if (const std::optional<QString> media = presentText(project.media))
        rows.append(
            row(MacProjectLinkRow::Source::media, QStringLiteral("legacy-media"), -1, *media, QStringLiteral("Media")));
    const QList<LinkEntry> links = project.links.value_or(QList<LinkEntry>());
    // Stored link ids come from position, so the third link is link-2 with index 2. Stored
    // addresses are not trimmed, unlike the older fields.
    for (int index = 0; index < links.size(); ++index) {
        rows.append(row(MacProjectLinkRow::Source::stored, QStringLiteral("link-%1").arg(index), index,
                        links[index].url, linkDisplayTitle(links[index].url, links[index].title)));
    }
    return rows;
}

void MacProjectLinkListModel::setProject(const Project &project)
{
    if (replaceRows(rowsOf(project)))
        emit countChanged();
}

QVariant MacProjectLinkListModel::data(const QModelIndex &index, int role) const
{
    const MacProjectLinkRow *row = rowAt(index);
    if (!row)
        return {};
    switch (role) {
    case rowIdRole:
        return row->id;
    case sourceRole:
        return sourceText(row->source);
    case indexRole:
        return row->index;
    case urlTextRole:
        return row->urlText;
    case titleRole:
        return row->title;
    case openableUrlRole:
        return row->openableUrl;
    case isOpenableRole:
        return !row->openableUrl.isEmpty();
    default:
        return {};
    }
}

QHash<int, QByteArray> MacProjectLinkListModel::roleNames() const
{
    return {
        {rowIdRole, "rowId"},           {sourceRole, "source"}, {indexRole, "linkIndex"},
        {urlTextRole, "urlText"},       {titleRole, "title"},   {openableUrlRole, "openableUrl"},
        {isOpenableRole, "isOpenable"},
    };
}

#include "moc_MacProjectLinkListModel.cpp"
