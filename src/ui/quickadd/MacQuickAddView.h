#pragma once

#include "design/MacProjectPickerModel.h"
#include "models/SidebarSection.h"
#include "platform/foundation/CalendarContext.h"
#include "services/domain/ProjectPickerGroup.h"
#include "ui/quickadd/MacQuickAddActions.h"
#include "ui/quickadd/MacQuickAddRowModel.h"
#include "ui/quickadd/MacQuickAddSuggestionBlockModel.h"
#include "ui/taskrows/MacQuickAddPeople.h"
#include "viewmodels/quickadd/MacQuickAddToken.h"
#include "viewmodels/quickadd/QuickAddViewModel.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <array>

#include <functional>
#include <memory>
#include <optional>

class MacDataStore;

// The quick-add composer: what its sheet shows of the draft (chips, pickers, suggestions,
// notice, status) and every rule of its keys and buttons. The draft itself lives in the
// QuickAddViewModel it holds for its whole life. GUI thread.
class MacQuickAddView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canDismiss READ canDismiss NOTIFY changed)
    Q_PROPERTY(bool isShowingSuggestions READ isShowingSuggestions NOTIFY changed)
    Q_PROPERTY(bool isDiscardConfirmPresented READ isDiscardConfirmPresented NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString projectLabel READ projectLabel NOTIFY changed)
    Q_PROPERTY(bool projectSet READ projectSet NOTIFY changed)
    Q_PROPERTY(QString projectBadge READ projectBadge NOTIFY changed)
    Q_PROPERTY(QString projectHelp READ projectHelp NOTIFY changed)
    Q_PROPERTY(bool projectInteractive READ projectInteractive NOTIFY changed)
    Q_PROPERTY(bool showsAssigneeChip READ showsAssigneeChip NOTIFY changed)
    Q_PROPERTY(QString assigneeLabel READ assigneeLabel NOTIFY changed)
    Q_PROPERTY(bool assigneeSet READ assigneeSet NOTIFY changed)
    Q_PROPERTY(QString assigneeHelp READ assigneeHelp NOTIFY changed)
    Q_PROPERTY(bool assigneeInteractive READ assigneeInteractive NOTIFY changed)
    Q_PROPERTY(bool assigneeEnabled READ assigneeEnabled NOTIFY changed)
    Q_PROPERTY(QString dueLabel READ dueLabel NOTIFY changed)
    Q_PROPERTY(bool dueSet READ dueSet NOTIFY changed)
    // Noon of the day, so that QML, which has no plain date, reads the same day in any zone.
    Q_PROPERTY(QDateTime dueFieldDay READ dueFieldNoon NOTIFY changed)
    Q_PROPERTY(QString dueFieldText READ dueFieldText NOTIFY changed)
    Q_PROPERTY(QString repeatLabel READ repeatLabel NOTIFY changed)
    Q_PROPERTY(bool repeatSet READ repeatSet NOTIFY changed)
    Q_PROPERTY(bool repeatEnabled READ repeatEnabled NOTIFY changed)
    Q_PROPERTY(QString repeatHelp READ repeatHelp NOTIFY changed)
    Q_PROPERTY(bool noteSet READ noteSet NOTIFY changed)
    Q_PROPERTY(QString noteHelp READ noteHelp NOTIFY changed)
    Q_PROPERTY(QString projectQuery READ projectQuery WRITE setProjectQuery NOTIFY changed)
    Q_PROPERTY(QString projectEmptyText READ projectEmptyText NOTIFY changed)
    Q_PROPERTY(QString assigneeEmptyText READ assigneeEmptyText NOTIFY changed)
    Q_PROPERTY(int suggestionIndex READ suggestionIndex NOTIFY changed)
    Q_PROPERTY(int suggestionCount READ suggestionCount NOTIFY changed)
    Q_PROPERTY(MacQuickAddSuggestionBlockModel *suggestionBlocks READ suggestionBlocks CONSTANT)
    Q_PROPERTY(MacQuickAddRowModel *laneChips READ laneChips CONSTANT)
    Q_PROPERTY(MacProjectPickerModel *projectRows READ projectRows CONSTANT)
    Q_PROPERTY(MacQuickAddRowModel *assigneeRows READ assigneeRows CONSTANT)

public:
    struct Parts {
        QUuid userId;
        std::optional<QString> lockedPersonalProjectLabel;
        std::optional<QUuid> lockedPipelineLaneUserId;
        std::shared_ptr<QuickAddViewModel> model;
        MacDataStore *store = nullptr; // each revision hydrates the draft again; none: never
        std::optional<QList<SidebarSection>> projectPickerSections;
        std::function<CalendarContext()> calendar;
    };

    explicit MacQuickAddView(Parts parts, QObject *parent = nullptr);
    ~MacQuickAddView() override;

    QuickAddViewModel &model() const { return *m_model; }

    QString title() const { return m_model->title(); }
    QString notes() const { return m_model->notes(); }
    bool isLocked() const { return m_lockedPersonalLabel || m_lockedLaneUserId; }
    bool isBusy() const { return m_model->isSubmitting() || m_isLockedSubmissionInFlight; }
    // While a task is being written no composer can be closed: the draft is on its way.
    bool canCancel() const { return !isBusy(); }
    bool canAdd() const { return m_model->canSubmit() && !isBusy(); }
    bool canDismiss() const { return !hasUnsavedInput() && !isBusy(); }
    bool hasUnsavedInput() const;
    bool isShowingSuggestions() const { return m_token && !m_suggestions.isEmpty(); }
    bool isDiscardConfirmPresented() const { return m_isDiscardConfirmPresented; }
    QString notice() const;
    QString status() const;
    QString projectLabel() const;
    bool projectSet() const { return m_model->projectId().has_value(); }
    QString projectBadge() const { return externalOrganizationName().value_or(QString()); }
    QString projectHelp() const;
    bool projectInteractive() const { return !m_lockedPersonalLabel; }
    bool showsAssigneeChip() const { return !m_lockedPersonalLabel; }
    QString assigneeLabel() const;
    bool assigneeSet() const { return !m_model->assigneeIds().isEmpty(); }
    QString assigneeHelp() const;
    bool assigneeInteractive() const { return !m_lockedLaneUserId; }
    bool assigneeEnabled() const { return m_lockedLaneUserId || m_model->projectId(); }
    QString dueLabel() const;
    bool dueSet() const { return m_model->dueDate().has_value(); }
    // The due editor's date field: the due day, or today while there is none (showing today does
    // not set it).
    QDate dueFieldDay() const;
    QDateTime dueFieldNoon() const { return QDateTime(dueFieldDay(), QTime(12, 0)); }
    QString dueFieldText() const;
    QString repeatLabel() const;
    bool repeatSet() const { return m_model->recurrenceFrequency().has_value(); }
    bool repeatEnabled() const { return dueSet(); }
    QString repeatHelp() const;
    bool noteSet() const;
    QString noteHelp() const;
    QString projectQuery() const { return m_projectQuery; }
    void setProjectQuery(const QString &query);
    QString projectEmptyText() const;
    QString assigneeEmptyText() const;
    int suggestionIndex() const { return m_suggestionIndex; }
    const QList<MacQuickAddSuggestion> &suggestions() const { return m_suggestions; }
    int suggestionCount() const { return int(m_suggestions.size()); }
    const std::optional<MacQuickAddToken> &token() const { return m_token; }

    MacQuickAddSuggestionBlockModel *suggestionBlocks() { return &m_suggestionBlocks; }
    MacQuickAddRowModel *laneChips() { return &m_laneChips; }
    MacProjectPickerModel *projectRows() { return &m_projectRows; }
    MacQuickAddRowModel *assigneeRows() { return &m_assigneeRows; }

    // The engine's input for a plain word, from the draft as it stands.
    MacQuickAddActions suggestionContext() const;
    const MacQuickAddPeople &assignablePeople() const { return m_roster; }
    std::optional<QString> externalOrganizationName(const std::optional<Project> &project) const;
    std::optional<QString> externalOrganizationName() const;

    // The field's text after an edit with its caret in UTF-16 code units (-1: unknown, guessed
    // from the edit).
    Q_INVOKABLE void editTitle(const QString &text, int cursor);
    // Up/Left -1, Down/Right +1; false when no suggestion shows and the key belongs to the field.
    Q_INVOKABLE bool moveHighlight(int delta);
    Q_INVOKABLE void highlightSuggestion(int index);
    Q_INVOKABLE void applySuggestionAt(int index);
    // The same for the suggestion with the id (`MacQuickAddSuggestion::id`), as its chip knows it.
    Q_INVOKABLE void highlightSuggestionWithKey(const QString &key);
    Q_INVOKABLE void applySuggestionWithKey(const QString &key);
    // Return in the title and "Add Task": applies the highlighted suggestion while suggestions
    // show, else starts the submission when the draft is ready. Never both.
    Q_INVOKABLE void submitRequest();
    // "Cancel" and Escape.
    Q_INVOKABLE void cancelRequest();
    Q_INVOKABLE void discard();
    Q_INVOKABLE void keepEditing();
    Q_INVOKABLE void pickProject(const QString &projectId);
    Q_INVOKABLE void toggleAssignee(const QString &userId);
    Q_INVOKABLE void clearLane(const QString &userId);
    Q_INVOKABLE void setDueToday();
    Q_INVOKABLE void setDueTomorrow();
    Q_INVOKABLE void clearDue();
    // A day picked in the due editor's calendar: the task is due at its noon.
    Q_INVOKABLE void pickDueDay(const QDate &day);
    Q_INVOKABLE void setRepeat(const QString &rawValue);
    Q_INVOKABLE void setNotes(const QString &notes);
    Q_INVOKABLE void clearNotes();
    // Loads the draft when it is not yet, and brings in other organisations' people.
    Q_INVOKABLE void start();
    void closeSuggestions();
    void applySuggestion(const MacQuickAddSuggestion &suggestion);

signals:
    void changed();
    // A new list of suggestions replaced the last one.
    void suggestionsShown();
    // The sheet goes; `error` is shown after it when the task was created with failures.
    void dismissRequested(const QString &error);

private:
    QCoro::Task<> mount();
    QCoro::Task<> runSubmission();
    void showSuggestions(MacQuickAddToken token, QList<MacQuickAddSuggestion> suggestions);
    void refreshPeople();
    // The suggestions for the token at `caret` of `text`.
    void suggestAt(const QString &text, int caret);
    // Offers the last typed token again once the people on offer changed, unless the title moved on.
    void suggestAgainForPeople();
    void refreshRows();
    void refreshSuggestionRows();
    QList<Profile> pipelineLaneProfiles() const;
    CalendarContext calendar() const;
    int suggestionIndexOf(const QString &key) const;

    QUuid m_userId;
    std::optional<QString> m_lockedPersonalLabel;
    std::optional<QUuid> m_lockedLaneUserId;
    std::shared_ptr<QuickAddViewModel> m_model;
    QPointer<MacDataStore> m_store;
    std::optional<QList<SidebarSection>> m_sections;
    std::function<CalendarContext()> m_calendar;

    // The project the people on offer were last derived for.
    std::optional<QUuid> m_peopleProjectId;
    bool m_isLockedSubmissionInFlight = false;
    bool m_isDiscardConfirmPresented = false;
    QString m_projectQuery;
    std::optional<MacQuickAddToken> m_token;
    // The title and caret the last suggestions were made for.
    QString m_suggestedTitle;
    int m_suggestedCaret = -1;
    QList<MacQuickAddSuggestion> m_suggestions;
    int m_suggestionIndex = 0;

    // Derived from the project, the offered projects and the directory; never per keystroke.
    MacQuickAddPeople m_roster;
    MacQuickAddCandidates m_candidates;
    QList<Profile> m_laneCandidates;

    // One chip model per section, shown in the blocks of the sections that have suggestions.
    std::array<MacQuickAddRowModel, 5> m_sectionRows;
    MacQuickAddSuggestionBlockModel m_suggestionBlocks;
    MacQuickAddRowModel m_laneChips;
    MacProjectPickerModel m_projectRows;
    MacQuickAddRowModel m_assigneeRows;
};
