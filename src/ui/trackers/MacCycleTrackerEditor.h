#pragma once

#include "models/CycleTracker.h"
#include "models/Profile.h"
#include "viewmodels/trackers/MacCycleTrackerDraft.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>

class MacCycleTrackerSaver;

// The tracker editor sheet behind its view: the draft with its validation, the pace and owner
// rules, the busy state and the save machine. Saving validates first (the inline messages show
// from the first attempt on), then hands a copy of the draft to the saver and locks the sheet
// until it answers: nothing closes it, a message stays in its banner. Weekday values are
// 1 = Sunday … 7 = Saturday; the checkpoint's 0 is "No checkpoint". GUI thread.
class MacCycleTrackerEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(bool isPersonal READ isPersonal CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY draftChanged)
    Q_PROPERTY(QString unitLabel READ unitLabel WRITE setUnitLabel NOTIFY draftChanged)
    Q_PROPERTY(QString targetText READ targetText WRITE setTargetText NOTIFY draftChanged)
    Q_PROPERTY(QString cycle READ cycle WRITE setCycle NOTIFY draftChanged)
    Q_PROPERTY(int weeklyDueWeekday READ weeklyDueWeekday WRITE setWeeklyDueWeekday NOTIFY draftChanged)
    Q_PROPERTY(int checkpointWeekday READ checkpointWeekday WRITE setCheckpointWeekday NOTIFY draftChanged)
    Q_PROPERTY(bool paceEnabled READ paceEnabled WRITE setPaceEnabled NOTIFY draftChanged)
    Q_PROPERTY(bool showsFinishBy READ showsFinishBy NOTIFY draftChanged)
    Q_PROPERTY(bool showsCheckpoint READ showsCheckpoint NOTIFY draftChanged)
    Q_PROPERTY(QString paceSummary READ paceSummary NOTIFY draftChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY validationChanged)
    Q_PROPERTY(QString targetError READ targetError NOTIFY validationChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString saveButtonTitle READ saveButtonTitle NOTIFY savingChanged)
    Q_PROPERTY(QString ownerCountText READ ownerCountText NOTIFY draftChanged)
    Q_PROPERTY(QVariantList owners READ owners NOTIFY draftChanged)
    Q_PROPERTY(QStringList weekdayOptions READ weekdayOptions CONSTANT)
    Q_PROPERTY(QVariantList cycleOptions READ cycleOptions CONSTANT)
    Q_PROPERTY(QStringList checkpointOptions READ checkpointOptions CONSTANT)

public:
    static inline const QString nameErrorText = QStringLiteral("Enter a tracker name.");
    static inline const QString targetErrorText = QStringLiteral("Target must be at least 1.");

    MacCycleTrackerEditor(std::optional<CycleTracker> tracker, QList<Profile> candidates, bool isPersonal,
                          MacCycleTrackerSaver &saver, QLocale locale = QLocale(), QObject *parent = nullptr);
    ~MacCycleTrackerEditor() override;

    const MacCycleTrackerDraft &draft() const { return m_draft; }
    const std::optional<CycleTracker> &tracker() const { return m_tracker; }
    QString caption() const;
    bool isPersonal() const { return m_isPersonal; }
    QString name() const { return m_draft.name; }
    void setName(const QString &name);
    QString unitLabel() const { return m_draft.unitLabel; }
    void setUnitLabel(const QString &unitLabel);
    // The target in the locale's integer format. Text that does not read keeps the draft's target.
    QString targetText() const;
    void setTargetText(const QString &text);
    QString cycle() const;
    void setCycle(const QString &cycle);
    int weeklyDueWeekday() const { return static_cast<int>(m_draft.weeklyDueWeekday); }
    void setWeeklyDueWeekday(int weekday);
    int checkpointWeekday() const { return static_cast<int>(m_draft.monthlyCheckpointWeekday.value_or(0)); }
    void setCheckpointWeekday(int weekday);
    bool paceEnabled() const { return m_draft.paceEnabled; }
    // Turning pace alerts off on a monthly tracker drops its checkpoint.
    void setPaceEnabled(bool enabled);
    bool showsFinishBy() const { return m_draft.cycle == CycleTracker::Cycle::weekly; }
    bool showsCheckpoint() const { return m_draft.cycle == CycleTracker::Cycle::monthly && m_draft.paceEnabled; }
    QString paceSummary() const;
    QString nameError() const;
    QString targetError() const;
    const QString &saveError() const { return m_saveError; }
    bool saving() const { return m_saving; }
    bool attemptedSave() const { return m_attemptedSave; }
    QString saveButtonTitle() const;
    QString ownerCountText() const;
    // The candidates as {id, title, isSelected}, in their order.
    QVariantList owners() const;
    static QStringList weekdayOptions();
    // The cycle picker's segments, {value, title}: Weekly, Monthly.
    static QVariantList cycleOptions();
    static QStringList checkpointOptions();

    // Validates; a valid draft starts the save, an invalid one asks for the first failing field.
    Q_INVOKABLE void save();
    Q_INVOKABLE void toggleOwner(const QString &profileId);
    // Escape and Cancel: the sheet closes unless a save runs.
    Q_INVOKABLE void cancel();

signals:
    void draftChanged();
    void validationChanged();
    void saveErrorChanged();
    void savingChanged();
    // "name" or "target".
    void focusRequested(const QString &field);
    void dismissed();

private:
    void changeDraft(const MacCycleTrackerDraft &draft);
    void setSaveError(QString error);
    void setSaving(bool saving);
    QCoro::Task<> runSave(MacCycleTrackerDraft draft);

    std::optional<CycleTracker> m_tracker;
    QList<Profile> m_candidates;
    bool m_isPersonal = false;
    MacCycleTrackerSaver &m_saver;
    QLocale m_locale;
    MacCycleTrackerDraft m_draft;
    bool m_saving = false;
    bool m_attemptedSave = false;
    QString m_saveError;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
