#pragma once

#include "models/CheckIn.h"
#include "models/Profile.h"
#include "platform/async/CancellationSource.h"
#include "platform/foundation/Timestamp.h"
#include "services/workspace/CheckInRepository.h"
#include "store/MacCheckInStoreSource.h"
#include "store/MacStoreHydratable.h"
#include "viewmodels/checkins/CheckInNameCollation.h"
#include "viewmodels/checkins/MacCheckInGroup.h"
#include "viewmodels/checkins/MacCheckInsServices.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <optional>

namespace zelvor::async {
class Throttler;
}

// The Check-ins page's state: one day of the organisation's check-ins at a time. Today comes from
// the workspace store (which keeps the recent check-ins current) and follows the day clock across
// midnight while the user stays on today; a past day is fetched once and kept in an archive for
// the model's life. Posts are written first and applied with the stored row; deletions leave at
// once and come back when the backend refuses. Each write lands on the day it was made for,
// whatever day is on screen when it ends. GUI thread.
class MacCheckInsModel : public QObject, public MacStoreHydratable {
    Q_OBJECT

public:
    struct LoadState {
        enum class Kind { error, idle, loading, loaded, disabled };
        Kind kind = Kind::idle;
        QString message; // error only

        bool is(Kind other) const { return kind == other; }
        friend bool operator==(const LoadState &, const LoadState &) = default;
    };

    static constexpr std::chrono::milliseconds directoryThrottle{150};
    static inline const QString noOrganizationMessage =
        QStringLiteral("Your account isn't part of an organization yet.");
    static inline const QString disabledMessage = QStringLiteral("Daily check-ins are turned off for your workspace.");

    MacCheckInsModel(const QUuid &userId, MacCheckInsServices services, QObject *parent = nullptr);
    ~MacCheckInsModel() override;

    // Set by the page's factory before the first hydration; writes reach the store through it.
    std::optional<MacCheckInStoreSource> checkInStore;

    // MacStoreHydratable: every store revision re-reads today from the snapshot.
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    void setSource(std::optional<TaskStoreSource> source) override { m_source = std::move(source); }
    void hydrate() override { syncFromStore(); }

    const QUuid &userId() const { return m_userId; }
    const LoadState &loadState() const { return m_loadState; }
    const QList<CheckIn> &entries() const { return m_entries; }
    Timestamp viewedDay() const { return m_viewedDay; }
    const std::optional<QString> &pageNote() const { return m_pageNote; }
    bool isSubmitting() const { return m_isSubmitting; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    bool isFollowingToday() const { return m_isFollowingToday; }
    const std::optional<QString> &orgName() const { return m_orgName; }
    const std::optional<bool> &checkInsEnabled() const { return m_checkInsEnabled; }
    // The fetched list of a past day, when the archive holds it.
    std::optional<QList<CheckIn>> archivedDay(const QString &dayKey) const;
    DirectoryStore *directory() const { return m_services.directory; }
    MacDayClock &clock() const { return *m_services.clock; }
    Timestamp startOfToday() const;
    bool isViewingToday() const { return m_viewedDay == startOfToday(); }
    // "yyyy-MM-dd" of the day holding `time` in the clock's zone.
    QString dayKey(Timestamp time) const;

    // Loading and days.
    QCoro::Task<> loadCheckIns();
    QCoro::Task<> refreshCheckIns();
    void syncFromStore();
    // A future date selects today.
    void selectDay(Timestamp date);
    void showPreviousDay();
    void showNextDay();
    std::optional<CheckIn> myCheckIn() const;

    // Writes.
    QCoro::Task<> postCheckIn(QString text);
    QCoro::Task<> deleteCheckIn(CheckIn checkIn);

    // Derived from `entries` and the directory, afresh on every read.
    QList<MacCheckInGroup> groups() const;
    QList<Profile> checkedInProfiles() const;
    QList<Profile> notCheckedInProfiles() const;
    std::optional<Timestamp> firstCheckInTime(const QUuid &userId) const;
    bool canDelete(const CheckIn &checkIn) const;
    static QList<CheckIn> dayEntries(const QString &dayKey, const QList<CheckIn> &checkIns);

signals:
    void loadStateChanged();
    void entriesChanged();
    void viewedDayChanged();
    void pageNoteChanged();
    void isSubmittingChanged();
    void errorMessageChanged();
    // The directory changed (at most once per 150 ms) or the day rolled while a past day stays on
    // screen: what the page derives from them may differ.
    void changed();

private:
    QCoro::Task<> loadPastDay(Timestamp day, zelvor::async::CancellationToken cancellation);
    void dayDidRoll(Timestamp startOfToday);
    // A confirmed post of `dayKey`: its day's list on screen and in the archive, and the store.
    void upsertEntry(const CheckIn &checkIn, const QString &dayKey);
    // The current copy of a check-in in its day's list, on screen or archived.
    std::optional<CheckIn> currentCopy(const QUuid &checkInId, const QString &dayKey) const;

    void setLoadState(LoadState state);
    void setEntries(QList<CheckIn> entries);
    void setViewedDay(Timestamp day);
    void setPageNote(std::optional<QString> note);
    void setIsSubmitting(bool submitting);
    void setErrorMessage(std::optional<QString> message);
    void logDebug(const char16_t *format, const QStringList &arguments) const;

    QUuid m_userId;
    MacCheckInsServices m_services;
    std::optional<TaskStoreSource> m_source;
    CheckInRepository m_repo;

    LoadState m_loadState;
    QList<CheckIn> m_entries;
    Timestamp m_viewedDay;
    std::optional<QString> m_pageNote;
    bool m_isSubmitting = false;
    std::optional<QString> m_errorMessage;

    std::optional<QString> m_orgName;
    std::optional<bool> m_checkInsEnabled;
    bool m_feedsReady = false;
    bool m_isFollowingToday = true;
    QHash<QString, QList<CheckIn>> m_archive;
    // Cancels the past-day fetch of the last day selection.
    std::optional<zelvor::async::CancellationSource> m_archiveFetch;
    zelvor::async::Throttler *m_directoryThrottle = nullptr;
    mutable CheckInNameCollation m_collation;
};
