/*
 * Exposes a task row's presentation to QML as a flat set of properties. All seven input properties
 * share one notify signal, inputsChanged, and every derived property shares presentationChanged,
 * so one input change makes QML re-read every output after recompute(). Plain texts and flags are
 * read straight from m_row. Optional values and profile lists go through out-of-line getters that
 * turn them into QVariants.
 */
#pragma once

#include "mac/taskrows/MacTaskRowPresentation.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

// What a task row shows, for QML: the row view sets the task, what the list knows of it and the
// row's state, and binds to the derived texts and flags. The current moment is read each time
// the inputs change, as the row is rebuilt whenever the page redraws it.
class MacTaskRowPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant task READ task WRITE setTask NOTIFY inputsChanged)
    Q_PROPERTY(QVariant meta READ meta WRITE setMeta NOTIFY inputsChanged)
    Q_PROPERTY(bool showsProject READ showsProject WRITE setShowsProject NOTIFY inputsChanged)
    // { label, kind: "section" | "projects" | "externalOrganization" | "personal" }, or nothing.
    Q_PROPERTY(QVariant projectParent READ projectParent WRITE setProjectParent NOTIFY inputsChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY inputsChanged)
    Q_PROPERTY(bool isPicked READ isPicked WRITE setPicked NOTIFY inputsChanged)
    Q_PROPERTY(QVariant latestUpdatePreview READ latestUpdatePreview WRITE setLatestUpdatePreview NOTIFY inputsChanged)

    Q_PROPERTY(bool hasTask READ hasTask NOTIFY presentationChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY presentationChanged)
    Q_PROPERTY(bool isPriority READ isPriority NOTIFY presentationChanged)
    Q_PROPERTY(QString title READ title NOTIFY presentationChanged)
    Q_PROPERTY(QString dueText READ dueText NOTIFY presentationChanged)
    Q_PROPERTY(bool isOverdue READ isOverdue NOTIFY presentationChanged)
    Q_PROPERTY(bool showsProjectPath READ showsProjectPath NOTIFY presentationChanged)
    Q_PROPERTY(QString projectParentLabel READ projectParentLabel NOTIFY presentationChanged)
    Q_PROPERTY(QString projectName READ projectName NOTIFY presentationChanged)
    Q_PROPERTY(QVariant projectIcon READ projectIcon NOTIFY presentationChanged)
    Q_PROPERTY(QVariant projectColor READ projectColor NOTIFY presentationChanged)
    Q_PROPERTY(QString projectPathAccessibilityLabel READ projectPathAccessibilityLabel NOTIFY presentationChanged)
    Q_PROPERTY(bool showsCompletionActor READ showsCompletionActor NOTIFY presentationChanged)
    Q_PROPERTY(QString actorName READ actorName NOTIFY presentationChanged)
    Q_PROPERTY(QString actorInitial READ actorInitial NOTIFY presentationChanged)
    Q_PROPERTY(QVariant actorAvatar READ actorAvatar NOTIFY presentationChanged)
    Q_PROPERTY(QString actorLabel READ actorLabel NOTIFY presentationChanged)
    Q_PROPERTY(QVariantList shownAssignees READ shownAssignees NOTIFY presentationChanged)
    Q_PROPERTY(QString assigneeHelp READ assigneeHelp NOTIFY presentationChanged)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY presentationChanged)
    Q_PROPERTY(QString subtaskText READ subtaskText NOTIFY presentationChanged)
    Q_PROPERTY(bool subtaskAnyDone READ subtaskAnyDone NOTIFY presentationChanged)
    Q_PROPERTY(QString subtaskHelp READ subtaskHelp NOTIFY presentationChanged)
    Q_PROPERTY(QString updateCountText READ updateCountText NOTIFY presentationChanged)
    Q_PROPERTY(QString updateCountHelp READ updateCountHelp NOTIFY presentationChanged)
    Q_PROPERTY(QString starSymbol READ starSymbol NOTIFY presentationChanged)
    Q_PROPERTY(QString starHelp READ starHelp NOTIFY presentationChanged)
    Q_PROPERTY(QString checkboxHelp READ checkboxHelp NOTIFY presentationChanged)
    Q_PROPERTY(QString pickHelp READ pickHelp NOTIFY presentationChanged)
    Q_PROPERTY(bool showsPreview READ showsPreview NOTIFY presentationChanged)
    Q_PROPERTY(QVariant previewAuthor READ previewAuthor NOTIFY presentationChanged)
    Q_PROPERTY(QString previewAuthorName READ previewAuthorName NOTIFY presentationChanged)
    Q_PROPERTY(QString previewTime READ previewTime NOTIFY presentationChanged)
    Q_PROPERTY(QString previewMessage READ previewMessage NOTIFY presentationChanged)
    Q_PROPERTY(QString previewAccessibilityLabel READ previewAccessibilityLabel NOTIFY presentationChanged)

public:
    // The constructor connects inputsChanged to recompute. Until a task is set, hasTask is false
    // and every output holds the presentation's defaults.
    explicit MacTaskRowPresenter(QObject *parent = nullptr);

    // Returns the variant exactly as QML set it, not the task parsed from it.
    QVariant task() const { return m_task; }
    void setTask(const QVariant &task);
    QVariant meta() const { return m_meta; }
    void setMeta(const QVariant &meta);
    bool showsProject() const { return m_showsProject; }
    void setShowsProject(bool on);
    QVariant projectParent() const { return m_projectParent; }
    void setProjectParent(const QVariant &parent);
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool on);
    bool isPicked() const { return m_isPicked; }
    void setPicked(bool on);
    QVariant latestUpdatePreview() const { return m_preview; }
    void setLatestUpdatePreview(const QVariant &preview);

    // Gives C++ callers the whole presentation without going through the QML properties. It is the
    // same object all the getters below read, and every recompute replaces it.
    const MacTaskRowPresentation &presentation() const { return m_row; }

    // True only when the task variant converted to a task at the last recompute. While it is
    // false, m_row has been reset to its defaults.
    bool hasTask() const { return m_hasTask; }
    bool isCompleted() const { return m_row.isCompleted; }
    bool isPriority() const { return m_row.isPriority; }
    QString title() const { return m_row.title; }
    QString dueText() const { return m_row.dueText; }
    bool isOverdue() const { return m_row.isOverdue; }
    bool showsProjectPath() const { return m_row.showsProjectPath; }
    QString projectParentLabel() const { return m_row.projectParentLabel; }
    QString projectName() const { return m_row.projectName; }
    // Both return an empty QVariant when the presentation has no icon or colour, and the text
    // otherwise.
    QVariant projectIcon() const;
    QVariant projectColor() const;
    QString projectPathAccessibilityLabel() const { return m_row.projectPathAccessibilityLabel; }
    bool showsCompletionActor() const { return m_row.showsCompletionActor; }
    QString actorName() const { return m_row.actorName; }
    QString actorInitial() const { return m_row.actorInitial; }
    // An empty QVariant when there is no avatar text.
    QVariant actorAvatar() const;
    QString actorLabel() const { return m_row.actorLabel; }
    // Built on each read, with every shown assignee turned into a map by
    // qml_model_values::profileMap.
    QVariantList shownAssignees() const;
    QString assigneeHelp() const { return m_row.assigneeHelp; }
    bool hasNotes() const { return m_row.hasNotes; }
    QString subtaskText() const { return m_row.subtaskText; }
    bool subtaskAnyDone() const { return m_row.subtaskAnyDone; }
    QString subtaskHelp() const { return m_row.subtaskHelp; }
    QString updateCountText() const { return m_row.updateCountText; }
    QString updateCountHelp() const { return m_row.updateCountHelp; }
    QString starSymbol() const { return m_row.starSymbol; }
    QString starHelp() const { return m_row.starHelp; }
    QString checkboxHelp() const { return m_row.checkboxHelp; }
    QString pickHelp() const { return m_row.pickHelp; }
    bool showsPreview() const { return m_row.showsPreview; }
    // An empty QVariant when the preview has no author, otherwise that author's profile map.
    QVariant previewAuthor() const;
    QString previewAuthorName() const { return m_row.previewAuthorName; }
    QString previewTime() const { return m_row.previewTime; }
    QString previewMessage() const { return m_row.previewMessage; }
    QString previewAccessibilityLabel() const { return m_row.previewAccessibilityLabel; }

signals:
    // The notify signal shared by all seven inputs. It also drives recompute, so any emission of
    // it rebuilds the row.
    void inputsChanged();
    // Emitted once per recompute, even when no derived value actually changed.
    void presentationChanged();

private:
    // Reached only through inputsChanged; it reads the stored inputs and replaces both m_hasTask
    // and m_row.
    void recompute();

    // Inputs are stored as QML set them and converted on each recompute. A value that isn't a task
    // is kept and simply yields no row.
    QVariant m_task;
    QVariant m_meta;
    bool m_showsProject = false;
    // Turned into a MacProjectPathParent by pathParent in the source file each time the row is
    // recomputed.
    QVariant m_projectParent;
    bool m_isExpanded = false;
    bool m_isPicked = false;
    // The stored value behind latestUpdatePreview, converted by qml_model_values::updatePreview.
    QVariant m_preview;

    // Both are results of the last recompute, not inputs.
    bool m_hasTask = false;
    MacTaskRowPresentation m_row;
};
