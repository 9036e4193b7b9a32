/*
 * Turns the inputs that QML sets on one task row into a MacTaskRowPresentation. Each setter stores
 * its value and emits inputsChanged, which the constructor wires to recompute(). Every input
 * change therefore rebuilds the whole row and emits presentationChanged once. Getters for optional
 * texts and profiles return QVariants, where an empty QVariant means the value is absent.
 */
#include "mac/taskrows/qml/MacTaskRowPresenter.h"

#include "mac/taskrows/qml/QmlModelValues.h"

namespace {

// Accepts either a MacProjectPathParent already stored in the variant or a map with "label" and an
// optional "kind". A map without "label", or any other value, means there is no parent.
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
    // An unknown or missing kind reads as section; for example {label: "A", kind: "team"} gives a
    // section parent labelled "A".
    return MacProjectPathParent{
        map.value(QStringLiteral("label")).toString(),
        kinds.value(map.value(QStringLiteral("kind")).toString(), MacProjectPathParent::Kind::section)};
}

QVariant optionalText(const std::optional<QString> &text)
{
    // An absent text becomes an invalid QVariant, which QML sees as undefined.
    return text ? QVariant(*text) : QVariant();
}

} // namespace

MacTaskRowPresenter::MacTaskRowPresenter(QObject *parent) : QObject(parent)
{
    // This is a direct connection on the object itself, so recompute runs inside every setter and
    // the outputs are current as soon as the setter returns.
    connect(this, &MacTaskRowPresenter::inputsChanged, this, &MacTaskRowPresenter::recompute);
}

void MacTaskRowPresenter::setTask(const QVariant &task)
{
    // Variant setters don't compare against the old value, so assigning an equal task still
    // recomputes. The bool setters skip values that are unchanged.
    m_task = task;
    emit inputsChanged();
}

void MacTaskRowPresenter::setMeta(const QVariant &meta)
{
    m_meta = meta;
    emit inputsChanged();
}

void MacTaskRowPresenter::setShowsProject(bool on)
{
    if (m_showsProject == on)
        return;
    m_showsProject = on;
    emit inputsChanged();
}

void MacTaskRowPresenter::setProjectParent(const QVariant &parent)
{
    m_projectParent = parent;
    emit inputsChanged();
}

void MacTaskRowPresenter::setExpanded(bool on)
{
    if (m_isExpanded == on)
        return;
    m_isExpanded = on;
    emit inputsChanged();
}

void MacTaskRowPresenter::setPicked(bool on)
{
    if (m_isPicked == on)
        return;
    m_isPicked = on;
    emit inputsChanged();
}

void MacTaskRowPresenter::setLatestUpdatePreview(const QVariant &preview)
{
    m_preview = preview;
    emit inputsChanged();
}

void MacTaskRowPresenter::recompute()
{
    const auto task = qml_model_values::task(m_task);
    m_hasTask = task.has_value();
    // A variant that doesn't convert to a task resets the row to its defaults and sets hasTask to
    // false.
    if (!task) {
        m_row = {};
    } else {
        MacTaskRowPresentation::Inputs inputs{*task,
                                              qml_model_values::rowMeta(m_meta),
                                              m_showsProject,
                                              pathParent(m_projectParent),
                                              m_isExpanded,
                                              m_isPicked,
                                              qml_model_values::updatePreview(m_preview)};
        // The system calendar is read on every recompute, so due and preview times reflect the
        // moment of the last input change.
        m_row = MacTaskRowPresentation::make(inputs, CalendarContext::system());
    }
    emit presentationChanged();
}

QVariant MacTaskRowPresenter::projectIcon() const
{
    return optionalText(m_row.projectIcon);
}

QVariant MacTaskRowPresenter::projectColor() const
{
    return optionalText(m_row.projectColor);
}

QVariant MacTaskRowPresenter::actorAvatar() const
{
    return optionalText(m_row.actorAvatar);
}

QVariantList MacTaskRowPresenter::shownAssignees() const
{
    QVariantList result;
    for (const Profile &person : m_row.shownAssignees)
        result.append(qml_model_values::profileMap(person));
    return result;
}

QVariant MacTaskRowPresenter::previewAuthor() const
{
    return m_row.previewAuthor ? QVariant(qml_model_values::profileMap(*m_row.previewAuthor)) : QVariant();
}
