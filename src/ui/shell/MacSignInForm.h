#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <exception>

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
    static inline const QString unreachableText =
        QStringLiteral("Zelvor couldn't reach the server. Check your connection and try again.");
    static inline const QString failedText = QStringLiteral("Zelvor couldn't sign you in. Try again.");

    // What the sheet says about a failed attempt: the auth service's own message when it gave
    // one, never its code or status; the detail goes to the log.
    static QString userMessage(const std::exception_ptr &failure);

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
