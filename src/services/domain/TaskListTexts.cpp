/*
 * Reads and writes the subtasks, notes and links kept as text in a task row. Readers trim the text
 * and treat an absent or blank text as empty. Any parse failure becomes an empty list rather than
 * an error. Writers always produce JSON and fall back to "[]" if serialising throws. noteLines
 * also splits the older line-based form of links.
 */
#include "services/domain/TaskListTexts.h"

#include "platform/foundation/JsonValue.h"
#include "services/domain/TextTrimming.h"

QList<Subtask> decodeSubtasks(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QString trimmed = fullyTrimmed(*text);
    if (trimmed.isEmpty())
        return {};
    try {
        // An exception from parsing or from decoding any single entry discards the whole
        // checklist.
        return decodeJsonList<Subtask>(JsonView::parse(trimmed.toStdString()), TimestampFormat::backendText);
    } catch (const std::exception &) {
        // Not JSON, not an array, or an entry that is no subtask: the whole checklist is unreadable.
        return {};
    }
}

QString encodeSubtasks(const QList<Subtask> &subtasks)
{
    try {
        return QString::fromStdString(encodeJsonList(subtasks, TimestampFormat::backendText).dump());
    } catch (const std::exception &) {
        return QStringLiteral("[]");
    }
}

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    // LF, VT, FF and CR (0x0A to 0x0D), NEL, and the Unicode line and paragraph separators.
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

} // namespace

QStringList noteLines(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QString trimmed = fullyTrimmed(*text);
    QStringList lines;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last piece, which has no break after it, is
    // emitted when i equals the size. Example: "a\r\n b" gives "a", then an empty piece between CR
    // and LF that is dropped, then "b".
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        if (i < trimmed.size() && !isLineBreak(trimmed.at(i)))
            continue;
        // Empty pieces between consecutive breaks (a CR LF pair among them) are dropped below.
        const QString line = whitespaceTrimmed(QStringView(trimmed).sliced(start, i - start));
        if (!line.isEmpty())
            lines.push_back(line);
        start = i + 1;
    }
    return lines;
}

namespace {

std::optional<QString> trimmedString(const Json &object, const char *key)
{
    const auto member = object.find(key);
    // A missing key, a non-string value, or a string that is blank after trimming all read as
    // absent.
    if (member == object.end() || !member->is_string())
        return std::nullopt;
    const QString text = whitespaceTrimmed(QString::fromStdString(member->get_ref<const std::string &>()));
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QList<LinkEntry> parseJsonLinks(const QString &text)
{
    // The false argument makes parse report bad input through its result instead of throwing; that
    // result is not an array, so malformed JSON reads as no links.
    const Json json = Json::parse(text.toStdString(), nullptr, false);
    if (!json.is_array())
        return {};
    QList<LinkEntry> links;
    for (const Json &element : json) {
        // One element that is not an object makes the whole text unreadable.
        if (!element.is_object())
            return {};
    }
    for (const Json &element : json) {
        // An object without a usable url is skipped rather than failing the list, and a blank
        // title becomes none.
        auto url = trimmedString(element, "url");
        if (!url)
            continue;
        links.push_back(LinkEntry{*url, trimmedString(element, "title")});
    }
    return links;
}

} // namespace

QList<LinkEntry> parseTaskLinks(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QString trimmed = fullyTrimmed(*text);
    if (trimmed.isEmpty())
        return {};
    // The form is chosen by the first character alone, so text that starts with "[" but is not
    // valid JSON gives no links.
    if (trimmed.startsWith(u'['))
        return parseJsonLinks(trimmed);

    QList<LinkEntry> links;
    // In the line form, every non-blank line becomes a URL with no title, and the URL is not
    // normalised.
    for (const QString &line : noteLines(trimmed))
        links.push_back(LinkEntry{line, std::nullopt});
    return links;
}

QString encodeTaskLinks(const QList<LinkEntry> &links)
{
    Json array = Json::array();
    for (const LinkEntry &link : links) {
        Json object = Json::object();
        // The url is written exactly as stored; only the title is trimmed here.
        object["url"] = link.url.toStdString();
        if (link.title) {
            const QString title = whitespaceTrimmed(*link.title);
            if (!title.isEmpty())
                object["title"] = title.toStdString();
        }
        array.push_back(std::move(object));
    }
    try {
        return QString::fromStdString(array.dump());
    } catch (const std::exception &) {
        return QStringLiteral("[]");
    }
}
