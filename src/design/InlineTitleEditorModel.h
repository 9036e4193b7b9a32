#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

// The rule of an in-place rename: Return, submit or a real loss of focus saves; Escape cancels;
// the outcome is reported exactly once, through committed(text) with the cleaned title, or
// cancelled() when abandoned or left empty. Focus taken by the window's deactivation, a popup
// or the menu bar is not a loss that saves: the field's focus-out reason tells them apart.
class InlineTitleEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool finished READ isFinished NOTIFY finishedChanged)
    // The text field whose focus-out events end the edit.
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged)

public:
    using QObject::QObject;

    QString title() const { return m_title; }
    // The title the edit starts from; the draft follows it until the user edits.
    void setTitle(const QString &title);
    QString draft() const { return m_draft; }
    void setDraft(const QString &draft);
    bool isFinished() const { return m_finished; }
    QQuickItem *field() const { return m_field; }
    void setField(QQuickItem *field);

    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();
    // A loss of focus for `reason` (a Qt::FocusReason): saves unless the window, a popup or the
    // menu bar took the focus.
    Q_INVOKABLE void focusLost(int reason);

signals:
    void titleChanged();
    void draftChanged();
    void finishedChanged();
    void fieldChanged();
    void committed(const QString &title);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool finish();

    QString m_title;
    QString m_draft;
    bool m_edited = false;
    bool m_finished = false;
    QPointer<QQuickItem> m_field;
};
