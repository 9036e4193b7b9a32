#pragma once

#include "app/MacQuickAddPrefill.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

class MacSession;

// Turns text selected in another application into a quick add: the prefill goes to the session,
// which brings the main window forward; prefills that arrive before a session is attached are
// held and handed over, in order, when it attaches. The text is only ever composer text.
class MacServicesProvider {
public:
    static inline const QString unreadableSelectionText =
        QStringLiteral("Zelvor could not read the selected text. Select some text and try again.");
    // Longer text is refused rather than put into a composer.
    static constexpr qsizetype maximumSelectionBytes = 1024 * 1024;

    void attach(MacSession *session);
    // The error text to report, or nothing when the selection was taken. No text at all (another
    // kind of content) is refused like blank text.
    std::optional<QString> handleSelection(const std::optional<QString> &text);

    const QList<MacQuickAddPrefill> &requestsBeforeSession() const { return m_requestsBeforeSession; }

private:
    QPointer<MacSession> m_session;
    QList<MacQuickAddPrefill> m_requestsBeforeSession;
};
