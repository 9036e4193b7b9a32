/*
 * Holds the sign-in sheet's fields and runs a password sign-in against the backend's auth client.
 * Setters emit only on a real change and also announce canSubmit, which depends on both fields and
 * the busy flag. submit clears the old error, sets the busy flag and starts the signIn coroutine
 * through SharedTask and runToEnd, without awaiting it. When the attempt ends, a failure shows up
 * as the error message, an emptied password and a focus request, and the busy flag drops.
 */
#include "ui/shell/MacSignInForm.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/backend/AuthClient.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendError.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/ExceptionText.h"

#include <QtCore/QPointer>

#include <exception>

using zelvor::backend::BackendError;
using zelvor::logging::AppLog;

MacSignInForm::MacSignInForm(zelvor::backend::BackendClient &client, QObject *parent)
    : QObject(parent), m_client(client)
{
}

void MacSignInForm::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
    // canSubmit reads both fields, so each field change must notify it too.
    emit canSubmitChanged();
}

void MacSignInForm::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
    emit canSubmitChanged();
}

bool MacSignInForm::canSubmit() const
{
    return !m_isSubmitting && !m_email.trimmed().isEmpty() && !m_password.isEmpty();
}

void MacSignInForm::setSubmitting(bool submitting)
{
    if (m_isSubmitting == submitting)
        return;
    m_isSubmitting = submitting;
    emit isSubmittingChanged();
    emit canSubmitChanged();
}

void MacSignInForm::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void MacSignInForm::submit()
{
    // The busy flag is part of canSubmit, so a second attempt cannot start while one runs.
    if (!canSubmit())
        return;
    setErrorMessage({});
    setSubmitting(true);
    // Only what is sent is trimmed; the field keeps what was typed.
    zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(signIn(m_email.trimmed(), m_password)));
}

void MacSignInForm::reset()
{
    setEmail({});
    setPassword({});
    setErrorMessage({});
}

QCoro::Task<> MacSignInForm::signIn(QString email, QString password)
{
    // The form may be destroyed while the request is awaited, so this guard is checked before any
    // member is touched afterwards.
    const QPointer<MacSignInForm> self(this);
    QString failure;
    try {
        co_await m_client.auth().signInWithPassword(email, password);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qCWarning(AppLog::auth()).noquote() << "macOS sign in failed:" << zelvor::logging::exceptionText(error);
        // The failure is kept as text so the code after the try block runs whether or not the
        // attempt threw.
        failure = userMessage(error);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        setErrorMessage(failure);
        // Only a failure clears the password and asks for focus; a success leaves the fields as
        // they are until reset.
        setPassword({});
        emit passwordFocusRequested();
    }
    // Reached after success and failure alike while the form exists, so the busy flag drops either
    // way.
    setSubmitting(false);
}

QString MacSignInForm::userMessage(const std::exception_ptr &failure)
{
    try {
        // Rethrowing lets the stored exception's type be matched. An exception that is not a
        // BackendError ends at failedText, as does a BackendError of another kind or an Api error
        // with a blank message.
        std::rethrow_exception(failure);
    } catch (const BackendError &error) {
        // The auth service's own sentence ("Invalid login credentials") is meant for the user; its
        // code, status and details are for the log.
        if (error.kind() == BackendError::Kind::Api && !error.message().trimmed().isEmpty())
            return error.message().trimmed();
        if (error.kind() == BackendError::Kind::Transport || error.kind() == BackendError::Kind::Timeout)
            return unreachableText;
    } catch (...) {
    }
    return failedText;
}

#include "moc_MacSignInForm.cpp"
