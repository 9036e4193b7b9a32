/*
 * Implements the QML row presenter: each setter stores its raw input and goes through
 * inputChanged, and row() turns the stored QVariants into a presentation only when a property is
 * read, caching it until the next input. While QML is creating the object, presentationChanged is
 * held back and emitted once from componentComplete, and only if a view read a value that a later
 * input made stale. The QVariant getters turn optional texts and profiles into values QML can bind
 * to.
 */
#include "ui/taskrows/MacTaskRowPresenter.h"

#include "design/QmlEngineServices.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "ui/taskrows/QmlModelValues.h"

#include <QtCore/QTimeZone>
#include <QtQml/QQmlEngine>

namespace {

// Accepts a MacProjectPathParent stored directly or a map with a "label" key; a map without one,
// or any other value, means no parent.
std::optional<MacProjectPathParent> pathParent(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<MacProjectPathParent>())
        return value.value<MacProjectPathParent>();
    const QVariantMap map = value.toMap();
    if (!map.contains(QStringLiteral("label")))
        return std::nullopt;
    static const QHash<QString, MacProjectPathParent::Kind> kinds{
        {QStringLiteral("section"), MacProjectPathParent::Kind::section},
        {QStringLiteral("projects"), MacProjectPathParent::Kind::projects},
        {QStringLiteral("externalOrganization"), MacProjectPathParent::Kind::externalOrganization},
        {QStringLiteral("personal"), MacProjectPathParent::Kind::personal},
    };
    // An unknown or missing kind falls back to section, so a map holding only a label becomes a
    // section parent.
    return MacProjectPathParent{
        map.value(QStringLiteral("label")).toString(),
        kinds.value(map.value(QStringLiteral("kind")).toString(), MacProjectPathParent::Kind::section)};
}

QVariant textVariant(const std::optional<QString> &text)
{
    // An absent text becomes an invalid QVariant rather than an empty string, so the two stay
    // distinct for QML.
    return text ? QVariant(*text) : QVariant();
}

} // namespace

MacTaskRowPresenter::MacTaskRowPresenter(QObject *parent) : QObject(parent)
{
}

MacTaskRowPresenter::~MacTaskRowPresenter() = default;

const RelativeTimeFormatter &MacTaskRowPresenter::relativeTime() const
{
    // The first call looks for the engine's shared formatter; only if none is found does the
    // presenter build its own from the system locale and time zone, kept alive by
    // m_ownRelativeTime.
    if (!m_relativeTime)
        m_relativeTime = QmlEngineServices::find<RelativeTimeFormatter>(qmlEngine(this));
    if (!m_relativeTime) {
        m_ownRelativeTime =
            std::make_unique<const RelativeTimeFormatter>(QLocale::system(), QTimeZone::systemTimeZone());
        m_relativeTime = m_ownRelativeTime.get();
    }
    return *m_relativeTime;
}

void MacTaskRowPresenter::classBegin()
{
    m_isBeingCreated = true;
}

void MacTaskRowPresenter::componentComplete()
{
    m_isBeingCreated = false;
    // Nothing is emitted when no view read a value before the last input, since their first read
    // already derives from all inputs.
    if (!m_isStaleForViews)
        return;
    m_isStaleForViews = false;
    emit presentationChanged();
}

void MacTaskRowPresenter::setTask(const QVariant &task)
{
    // Unlike the bool setters, the QVariant setters notify on every write, even of an equal value.
    m_task = task;
    inputChanged();
}

void MacTaskRowPresenter::setMeta(const QVariant &meta)
{
    m_meta = meta;
    inputChanged();
}

void MacTaskRowPresenter::setShowsProject(bool on)
{
    if (m_showsProject == on)
        return;
    m_showsProject = on;
    inputChanged();
}

void MacTaskRowPresenter::setProjectParent(const QVariant &parent)
{
    m_projectParent = parent;
    inputChanged();
}

void MacTaskRowPresenter::setExpanded(bool on)
{
    if (m_isExpanded == on)
        return;
    m_isExpanded = on;
    inputChanged();
}

void MacTaskRowPresenter::setPicked(bool on)
{
    if (m_isPicked == on)
        return;
    m_isPicked = on;
    inputChanged();
}

void MacTaskRowPresenter::setLatestUpdatePreview(const QVariant &preview)
{
    m_preview = preview;
    inputChanged();
}

void MacTaskRowPresenter::inputChanged()
{
    // Only marks the cache; deriving waits for the next read.
    m_isOutOfDate = true;
    emit inputsChanged();
    if (!m_isBeingCreated) {
        emit presentationChanged();
        return;
    }
    // A view that read the presentation before this input holds an outdated value.
    if (m_wasReadWhileCreated)
        m_isStaleForViews = true;
}

const MacTaskRowPresentation &MacTaskRowPresenter::row() const
{
    // Records an early read so inputChanged knows a view may now hold an outdated value.
    if (m_isBeingCreated)
        m_wasReadWhileCreated = true;
    if (!m_isOutOfDate)
        return m_row;
    m_isOutOfDate = false;
    const auto task = qml_model_values::task(m_task);
    m_hasTask = task.has_value();
    // An unreadable task yields an empty presentation and hasTask false, whatever the other inputs
    // say.
    if (!task) {
        m_row = {};
        return m_row;
    }
    const MacTaskRowPresentation::Inputs inputs{*task,
                                                qml_model_values::rowMeta(m_meta),
                                                m_showsProject,
                                                pathParent(m_projectParent),
                                                m_isExpanded,
                                                m_isPicked,
                                                qml_model_values::updatePreview(m_preview)};
    // The current moment is read here, so a cached row keeps the time of its last derivation until
    // an input changes.
    m_row = MacTaskRowPresentation::make(inputs, CalendarContext::system(), relativeTime());
    return m_row;
}

bool MacTaskRowPresenter::hasTask() const
{
    // Called for its effect: it refreshes m_hasTask before it is read.
    row();
    return m_hasTask;
}

QVariant MacTaskRowPresenter::projectIcon() const
{
    return textVariant(row().projectIcon);
}

QVariant MacTaskRowPresenter::projectColor() const
{
    return textVariant(row().projectColor);
}

QVariant MacTaskRowPresenter::actorAvatar() const
{
    return textVariant(row().actorAvatar);
}

QVariantList MacTaskRowPresenter::shownAssignees() const
{
    QVariantList result;
    // Each profile becomes a map QML can read; the presentation already limits the list to three.
    for (const Profile &person : row().shownAssignees)
        result.append(qml_model_values::profileMap(person));
    return result;
}

QVariant MacTaskRowPresenter::previewAuthor() const
{
    const auto &author = row().previewAuthor;
    // No author gives an invalid QVariant.
    return author ? QVariant(qml_model_values::profileMap(*author)) : QVariant();
}

#include "moc_MacTaskRowPresenter.cpp"
