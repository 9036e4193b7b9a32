#pragma once

#include "ui/taskrows/MacTaskDuplicationCoordinator.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

// The duplicate sheet's state: the copy's title (starting as the task's), the request in flight,
// the error under the field and the session-changed end. Each new task of the coordinator starts
// it afresh. A created copy closes the sheet; an error keeps it open for another try; a copy made
// while the session changed leaves only "Done".
class MacTaskDuplicateSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        MacTaskDuplicationCoordinator *coordinator READ coordinator WRITE setCoordinator NOTIFY coordinatorChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString errorAccessibilityLabel READ errorAccessibilityLabel NOTIFY stateChanged)
    Q_PROPERTY(bool createdBeforeSessionChanged READ createdBeforeSessionChanged NOTIFY stateChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY stateChanged)
    Q_PROPERTY(bool canDismiss READ canDismiss NOTIFY stateChanged)
    Q_PROPERTY(bool showsDuplicateButton READ showsDuplicateButton NOTIFY stateChanged)
    Q_PROPERTY(QString duplicateButtonTitle READ duplicateButtonTitle NOTIFY stateChanged)
    Q_PROPERTY(QString cancelButtonTitle READ cancelButtonTitle NOTIFY stateChanged)

public:
    static constexpr auto sessionChangedMessage =
        "The task was created, but your session changed. Check the project before duplicating again.";

    using QObject::QObject;

    MacTaskDuplicationCoordinator *coordinator() const { return m_coordinator; }
    void setCoordinator(MacTaskDuplicationCoordinator *coordinator);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool isSubmitting() const { return m_submitting; }
    QString errorMessage() const { return m_error; }
    QString errorAccessibilityLabel() const;
    bool createdBeforeSessionChanged() const { return m_sessionChanged; }
    bool canSubmit() const;
    bool canDismiss() const { return !m_submitting; }
    bool showsDuplicateButton() const { return !m_sessionChanged; }
    QString duplicateButtonTitle() const;
    QString cancelButtonTitle() const;

    // Return in the field or the duplicate button.
    Q_INVOKABLE void submit();
    // The cancel (or "Done") button and Escape; ignored while a request is in flight.
    Q_INVOKABLE void cancel();

signals:
    void coordinatorChanged();
    void titleChanged();
    void stateChanged();
    // The request ended in the session-changed state: the field gives up its focus.
    void releaseFocus();

private:
    void restart();
    QCoro::Task<> duplicate(TaskItem task, QString title, quint64 generation);
    void finish(const TaskDuplicationOutcome &outcome);
    void fail(const QString &message);

    QPointer<MacTaskDuplicationCoordinator> m_coordinator;
    QMetaObject::Connection m_targetConnection;
    QString m_title;
    bool m_submitting = false;
    QString m_error;
    bool m_sessionChanged = false;
    quint64 m_generation = 0; // a new opening makes an earlier request's end stale
};
