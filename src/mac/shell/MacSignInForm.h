#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace zelvor::backend {
class BackendClient;
}

// The sign-in sheet's state: e-mail and password as typed, the last failure and the busy flag.
// A successful sign-in only ends the busy state; the authentication state that follows closes
// the sheet.
class MacSignInForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

public:
    explicit MacSignInForm(zelvor::backend::BackendClient &client, QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString errorMessage() const { return m_errorMessage; }
    bool isSubmitting() const { return m_isSubmitting; }
    // Not while submitting; an e-mail that is blank after trimming or an empty password (spaces
    // count as entered) cannot be sent.
    bool canSubmit() const;

    // Starts an attempt when one may be made.
    Q_INVOKABLE void submit();
    // Back to empty fields for a new presentation of the sheet.
    Q_INVOKABLE void reset();

signals:
    void emailChanged();
    void passwordChanged();
    void errorMessageChanged();
    void isSubmittingChanged();
    void canSubmitChanged();
    // A failed attempt emptied the password: the view puts the keyboard there.
    void passwordFocusRequested();

private:
    QCoro::Task<> signIn(QString email, QString password);
    void setSubmitting(bool submitting);
    void setErrorMessage(const QString &message);

    zelvor::backend::BackendClient &m_client;
    QString m_email;
    QString m_password;
    QString m_errorMessage;
    bool m_isSubmitting = false;
};
