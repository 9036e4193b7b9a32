#include "models/TrackerStep.h"

#include "platform/foundation/HashBuilder.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/JsonObjectWriter.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

namespace {

constexpr std::string_view dueDateKey = "due_date";

// Reads `count` ASCII digits at `from`, or -1 when any of them is not a digit.
int readDigits(const QString &text, qsizetype from, int count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

std::optional<Timestamp> TrackerStep::parseDueDay(const QString &text)
{
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    const int year = readDigits(text, 0, 4);
    const int month = readDigits(text, 5, 2);
    const int day = readDigits(text, 8, 2);
    const QDate date(year, month, day);
    if (year < 0 || month < 0 || day < 0 || !date.isValid())
        return std::nullopt;
    // Local time is the system's zone through the C library, which needs no zone object per
    // row; startOfDay gives the first moment of the day where a zone change skips midnight.
    return Timestamp::fromQDateTime(date.startOfDay(Qt::LocalTime));
}

QString TrackerStep::formatDueDay(Timestamp dueDate)
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(dueDate.millis(), Qt::LocalTime).date();
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

TrackerStep TrackerStep::fromJson(const JsonView &json, TimestampFormat format)
{
    const JsonObjectReader r(json, format);
    TrackerStep step;
    step.id = r.required<QUuid>("id");
    step.projectId = r.required<QUuid>("project_id");
    step.title = r.required<QString>("title");
    step.description = r.optional<QString>("description");
    step.position = r.required<qint64>("position");
    step.isCompleted = r.required<bool>("is_completed");
    step.completedAt = r.optional<Timestamp>("completed_at");
    step.createdAt = r.required<Timestamp>("created_at");
    // A value that is not text fails the row; a text that is no day only drops the due date.
    if (const std::optional<QString> dueDay = r.optional<QString>(dueDateKey))
        step.dueDate = parseDueDay(*dueDay);
    return step;
}

Json TrackerStep::toJson(TimestampFormat format) const
{
    JsonObjectWriter w(format, 9);
    w.required("id", id)
        .required("project_id", projectId)
        .required("title", title)
        .optional("description", description)
        .required("position", position)
        .required("is_completed", isCompleted)
        .optional("completed_at", completedAt)
        .required("created_at", createdAt);
    if (dueDate)
        w.required(dueDateKey, formatDueDay(*dueDate));
    return std::move(w).finish();
}

size_t qHash(const TrackerStep &step, size_t seed)
{
    return HashBuilder(seed)
        .add(step.id)
        .add(step.projectId)
        .add(step.title)
        .add(step.description)
        .add(step.position)
        .add(step.isCompleted)
        .add(step.completedAt)
        .add(step.dueDate)
        .add(step.createdAt)
        .result();
}
