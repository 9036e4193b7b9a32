/*
 * Declares the QML element that wraps MacTaskRowPresentation: its seven writable inputs share
 * inputsChanged and every derived property shares presentationChanged, so any one input change
 * prompts views to re-read all outputs. Each output getter goes through row(), so the first output
 * read after an input change pays for the whole derivation and later reads are served from the
 * cache.
 */
#pragma once

#include "ui/taskrows/MacTaskRowPresentation.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

// What a task row shows, for QML: the row view sets the task, what the list knows of it and the
// row's state, and binds to the derived texts and flags. The presentation is derived on its first
// read after the inputs change, reading the current moment then, as the row is rebuilt whenever
// the page redraws it. While QML creates the presenter its inputs arrive one by one: they only
// mark it out of date, and the views are told once, when the creation completes, and only if they
// read it before the last input came.
class MacTaskRowPresenter : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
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
    explicit MacTaskRowPresenter(QObject *parent = nullptr);
    ~MacTaskRowPresenter() override;

    // Inputs read back exactly as written, the raw value and not a parsed one.
    QVariant task() const { return m_task; }
    // Any value qml_model_values::task can read; anything else leaves the row empty with hasTask
    // false.
    void setTask(const QVariant &task);
    QVariant meta() const { return m_meta; }
    void setMeta(const QVariant &meta);
    bool showsProject() const { return m_showsProject; }
    // The bool setters ignore a write of the current value and emit nothing.
    void setShowsProject(bool on);
    QVariant projectParent() const { return m_projectParent; }
    void setProjectParent(const QVariant &parent);
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool on);
    bool isPicked() const { return m_isPicked; }
    void setPicked(bool on);
    QVariant latestUpdatePreview() const { return m_preview; }
    void setLatestUpdatePreview(const QVariant &preview);

    // The reference is always to the same cached object, whose contents are replaced when a later
    // read derives again after an input change.
    const MacTaskRowPresentation &presentation() const { return row(); }

    // False when the task input cannot be read as a task; reading it also brings the cache up to
    // date.
    bool hasTask() const;
    bool isCompleted() const { return row().isCompleted; }
    bool isPriority() const { return row().isPriority; }
    QString title() const { return row().title; }
    QString dueText() const { return row().dueText; }
    bool isOverdue() const { return row().isOverdue; }
    bool showsProjectPath() const { return row().showsProjectPath; }
    QString projectParentLabel() const { return row().projectParentLabel; }
    QString projectName() const { return row().projectName; }
    // This and the other QVariant getters for optional values return an invalid QVariant when
    // absent, so absence and an empty string stay distinct.
    QVariant projectIcon() const;
    QVariant projectColor() const;
    QString projectPathAccessibilityLabel() const { return row().projectPathAccessibilityLabel; }
    bool showsCompletionActor() const { return row().showsCompletionActor; }
    QString actorName() const { return row().actorName; }
    QString actorInitial() const { return row().actorInitial; }
    QVariant actorAvatar() const;
    QString actorLabel() const { return row().actorLabel; }
    // Profiles as maps from qml_model_values::profileMap, at most three.
    QVariantList shownAssignees() const;
    QString assigneeHelp() const { return row().assigneeHelp; }
    bool hasNotes() const { return row().hasNotes; }
    QString subtaskText() const { return row().subtaskText; }
    bool subtaskAnyDone() const { return row().subtaskAnyDone; }
    QString subtaskHelp() const { return row().subtaskHelp; }
    QString updateCountText() const { return row().updateCountText; }
    QString updateCountHelp() const { return row().updateCountHelp; }
    QString starSymbol() const { return row().starSymbol; }
    QString starHelp() const { return row().starHelp; }
    QString checkboxHelp() const { return row().checkboxHelp; }
    QString pickHelp() const { return row().pickHelp; }
    bool showsPreview() const { return row().showsPreview; }
    QVariant previewAuthor() const;
    QString previewAuthorName() const { return row().previewAuthorName; }
    QString previewTime() const { return row().previewTime; }
    QString previewMessage() const { return row().previewMessage; }
    QString previewAccessibilityLabel() const { return row().previewAccessibilityLabel; }

    // QQmlParserStatus hooks: QML calls classBegin before it assigns the initial properties and
    // componentComplete after all of them, which brackets the creation phase.
    void classBegin() override;
    void componentComplete() override;

signals:
    // Emitted on every input write that gets past its setter's equality check, during creation
    // too, so bindings on the inputs themselves are never held back.
    void inputsChanged();
    // Shared by every derived property; held back during creation and emitted at most once when it
    // completes.
    void presentationChanged();

private:
    // The one path every setter takes after storing its value; it decides whether views hear of
    // the change now or at creation's end.
    void inputChanged();
    // Derives on demand; it is const so the const getters can call it, which is why the cache
    // fields below are mutable.
    const MacTaskRowPresentation &row() const;
    // The application's formatter, found through the engine that made the presenter; a row made
    // outside the application (a component test) makes its own.
    const RelativeTimeFormatter &relativeTime() const;

    // Raw values as QML passes them; they are parsed only when row() derives.
    QVariant m_task;
    QVariant m_meta;
    // With these defaults a fresh presenter shows no project path and a collapsed, unpicked row.
    bool m_showsProject = false;
    QVariant m_projectParent;
    bool m_isExpanded = false;
    bool m_isPicked = false;
    QVariant m_preview;

    // Derived on read from the inputs above.
    mutable bool m_isOutOfDate = true;
    // Refreshed together with m_row, so it is only current after row() has run.
    mutable bool m_hasTask = false;
    // The cached presentation, replaced whole on each derivation.
    mutable MacTaskRowPresentation m_row;

    // True between classBegin and componentComplete.
    bool m_isBeingCreated = false;
    // Set when row() runs during creation.
    mutable bool m_wasReadWhileCreated = false;
    // A presentationChanged owed to views at componentComplete.
    bool m_isStaleForViews = false;
    // Points either at the engine's formatter or at m_ownRelativeTime; null until first needed.
    mutable const RelativeTimeFormatter *m_relativeTime = nullptr;
    // Set only when no engine formatter was found.
    mutable std::unique_ptr<const RelativeTimeFormatter> m_ownRelativeTime;
};
