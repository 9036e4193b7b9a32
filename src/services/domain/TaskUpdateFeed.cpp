/*
 * Builds a task's update feed. Activity events for that task become system rows, and each row's
 * sentence comes from matching the normalised action text against three ordered rule tables.
 * Status updates become update rows, and all rows are then ordered newest first. The wording
 * matched here is the wording TaskEditActivityTexts writes, so changing one side needs the same
 * change on the other. The compiled patterns are built on first use and then shared.
 */
#include "services/domain/TaskUpdateFeed.h"

#include "services/domain/NormalizedActivityAction.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <array>

namespace {

// An action matched by exact equality, and the phrase appended after the actor's name.
struct FixedRule {
    const char16_t *action;
    const char16_t *phrase;
};

// A regular expression with one capture; the sentence is before, then the captured text, then
// after.
struct PatternRule {
    const char16_t *pattern;
    const char16_t *before; // the phrase up to the captured text
    const char16_t *after;  // the phrase after it
};

// Fixed rules 1 to 8, then the patterns, then the remaining fixed rules: the first match wins.
constexpr std::array<FixedRule, 8> leadingRules{{
    {u"created task", u" created this task"},
    {u"completed task", u" completed this task"},
    {u"reopened task", u" reopened this task"},
    {u"assigned themselves to", u" assigned themselves to this task"},
    {u"removed themselves from", u" removed themselves from this task"},
    {u"removed due date from", u" removed the due date from this task"},
    {u"removed priority from", u" removed this task from Important"},
    {u"removed recurrence from", u" removed recurrence from this task"},
}};

// "^removed (.+) from$" would also match "removed due date from", "removed priority from",
// "removed recurrence from" and "removed themselves from", and "^assigned (.+) to$" would match
// "assigned themselves to"; placing those in leadingRules is what gives them their own phrases.
constexpr std::array<PatternRule, 15> patternRules{{
    {u"^assigned (.+) to$", u" assigned ", u" to this task"},
    {u"^removed (.+) from$", u" removed ", u" from this task"},
    {u"^added link: (.+)$", u" added a link (", u")"},
    {u"^removed link: (.+)$", u" removed a link (", u")"},
    {u"^added note: (.+)$", u" added a note (", u")"},
    {u"^removed note: (.+)$", u" removed a note (", u")"},
    {u"^renamed task to: (.+)$", u" renamed this task to \u201C", u"\u201D"},
    {u"^added subtask: (.+)$", u" added subtask \u201C", u"\u201D"},
    {u"^removed subtask: (.+)$", u" removed subtask \u201C", u"\u201D"},
    {u"^renamed subtask to: (.+)$", u" renamed a subtask to \u201C", u"\u201D"},
    {u"^completed subtask: (.+)$", u" completed subtask \u201C", u"\u201D"},
    {u"^reopened subtask: (.+)$", u" reopened subtask \u201C", u"\u201D"},
    {u"^added attachment: (.+)$", u" added attachment \u201C", u"\u201D"},
    {u"^removed attachment: (.+)$", u" removed attachment \u201C", u"\u201D"},
    {u"^set recurrence to (.+)$", u" set this task to repeat ", u""},
}};

// No pattern matches any of these actions, so checking them after the patterns does not change any
// result; "deleted" and "deleted task" give the same sentence.
constexpr std::array<FixedRule, 10> trailingRules{{
    {u"marked priority on", u" marked this task as important"},
    {u"added to focus", u" added this task to Focus"},
    {u"removed from focus", u" removed this task from Focus"},
    {u"set due date on", u" set a due date on this task"},
    {u"moved task", u" moved this task to another project"},
    {u"added to pipeline", u" added this task to a pipeline"},
    {u"removed from pipeline", u" removed this task from a pipeline"},
    {u"pinged assignees on", u" pinged the assignees for an update"},
    {u"deleted", u" deleted this task"},
    {u"deleted task", u" deleted this task"},
}};

// The patterns compiled once. "." never crosses a line break, and "$" only matches at the very
// end, so a captured text never holds or ends before a line break.
const std::array<QRegularExpression, patternRules.size()> &compiledPatterns()
{
    // The function-local static compiles the fifteen expressions on the first call and reuses them
    // afterwards; the excluded characters are the same line breaks that noteLines splits on.
    static const std::array<QRegularExpression, patternRules.size()> compiled = [] {
        std::array<QRegularExpression, patternRules.size()> expressions;
        for (size_t i = 0; i < patternRules.size(); ++i) {
            QString pattern = QString::fromUtf16(patternRules[i].pattern);
            pattern.replace(QStringLiteral("(.+)"),
                            QStringLiteral("([^\\n\\r\\x{0B}\\x{0C}\\x{85}\\x{2028}\\x{2029}]+)"));
            pattern.replace(QStringLiteral("$"), QStringLiteral("\\z"));
            expressions[i] = QRegularExpression(pattern);
        }
        return expressions;
    }();
    return compiled;
}

// The auto parameter lets one function scan both the eight-rule and the ten-rule arrays; the
// comparison is exact and case-sensitive.
std::optional<QString> fixedPhrase(const auto &rules, const QString &action)
{
    for (const FixedRule &rule : rules) {
        if (action == QStringView(rule.action))
            return QString::fromUtf16(rule.phrase);
    }
    return std::nullopt;
}

std::optional<QString> patternPhrase(const QString &action)
{
    const auto &expressions = compiledPatterns();
    for (size_t i = 0; i < patternRules.size(); ++i) {
        // The first expression that matches wins, and captured(1) is the text after the fixed
        // prefix, which is quoted back inside the phrase.
        const QRegularExpressionMatch match = expressions[i].match(action);
        if (match.hasMatch())
            return QString::fromUtf16(patternRules[i].before) + match.captured(1)
                + QString::fromUtf16(patternRules[i].after);
    }
    return std::nullopt;
}

// Unlike activityPersonName, the stored name is used without trimming, and an empty name is kept
// as it is.
QString actorName(const QUuid &userId, const QHash<QUuid, Profile> &profilesById)
{
    const auto found = profilesById.constFind(userId);
    if (found == profilesById.cend() || !found->name)
        return QStringLiteral("Someone");
    return *found->name;
}

} // namespace

QString activitySentence(const ActivityEvent &event, const QHash<QUuid, Profile> &profilesById)
{
    const QString name = actorName(event.userId, profilesById);
    // The normalised action is tried against the leading fixed rules, then the patterns, then the
    // trailing fixed rules; if nothing matches, the action is appended after a space as it is.
    const QString action = normalizedActivityAction(event.action);
    if (auto phrase = fixedPhrase(leadingRules, action))
        return name + *phrase;
    if (auto phrase = patternPhrase(action))
        return name + *phrase;
    if (auto phrase = fixedPhrase(trailingRules, action))
        return name + *phrase;
    return name + u' ' + action;
}

QList<TaskUpdateFeedRow> buildTaskUpdateFeed(const QUuid &taskId, const QList<ActivityEvent> &activity,
                                             const QList<StatusUpdate> &statusUpdates,
                                             const QHash<QUuid, Profile> &profilesById)
{
    QList<TaskUpdateFeedRow> rows;
    for (const ActivityEvent &event : activity) {
        // Events for other targets or other tasks are left out, and so are events without an id or
        // a creation time, since the system row is built from both.
        if (event.targetType != ActivityEvent::TargetType::task || event.targetId != taskId || !event.id
            || !event.createdAt)
            continue;
        rows.append(TaskUpdateFeedRow::system(*event.id, *event.createdAt, activitySentence(event, profilesById)));
    }
    for (const StatusUpdate &update : statusUpdates)
        rows.append(TaskUpdateFeedRow::update(update));

    // stable_sort keeps the original order among rows with equal sort dates, so on a tie activity
    // rows come before status updates, each group in input order.
    std::stable_sort(rows.begin(), rows.end(), [](const TaskUpdateFeedRow &a, const TaskUpdateFeedRow &b) {
        return a.sortDate() > b.sortDate();
    });
    return rows;
}
