#pragma once

#include "platform/foundation/CalendarContext.h"
#include "ui/taskdetail/MacMonthCalendarGrid.h"
#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QDateTime>
#include <QtQml/qqmlregistration.h>

// One cell of the month calendar as its view draws it.
struct MacMonthCalendarCell {
    int position = 0;
    QDate day;
    bool isSelected = false;
    bool isToday = false;
    bool isInMonth = false;
    bool isHovered = false;
    bool isFocused = false;
    bool isEnabled = true;

    friend bool operator==(const MacMonthCalendarCell &, const MacMonthCalendarCell &) = default;
};

// The due date editor's month calendar for QML: the 42 cells by position, the month title and
// weekday row, and the pointer and keyboard moves. A picked day leaves through daySelected at
// local noon. GUI thread.
class MacTaskMonthCalendarModel final : public KeyedListModel<MacMonthCalendarCell> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the due date editor")
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    Q_PROPERTY(QStringList weekdaySymbols READ weekdaySymbols CONSTANT)
    Q_PROPERTY(bool calendarFocused READ isCalendarFocused WRITE setCalendarFocused NOTIFY monthChanged)

public:
    enum Role {
        dayNumberRole = Qt::UserRole + 1,
        isSelectedRole,
        isTodayRole,
        isInMonthRole,
        isHoveredRole,
        isFocusedRole,
        accessibleNameRole,
        isEnabledRole,
    };
    Q_ENUM(Role)

    MacTaskMonthCalendarModel(CalendarContext calendar, Timestamp selection, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString monthTitle() const;
    QStringList weekdaySymbols() const;
    bool isCalendarFocused() const { return m_grid.isCalendarFocused(); }
    void setCalendarFocused(bool focused);
    const MacMonthCalendarGrid &grid() const { return m_grid; }

    // The owner stored another selection.
    void syncToSelection(Timestamp selection);
    // The owner sets its selection again, the same day included: the calendar turns back to it
    // from whatever month it was paged to.
    void showSelection(Timestamp selection);
    // Days after `day` are shown disabled and cannot be picked; none lifts the limit.
    void setLatestDay(std::optional<QDate> day);
    // Days before `day` are shown disabled and cannot be picked; none lifts the limit.
    void setEarliestDay(std::optional<QDate> day);

    Q_INVOKABLE void moveFocus(int days);
    Q_INVOKABLE void selectFocusedDay();
    Q_INVOKABLE void selectDay(int position);
    Q_INVOKABLE void stepMonth(int months);
    Q_INVOKABLE void updateHover(int position, bool inside);
    Q_INVOKABLE void focusSelection();

signals:
    void monthChanged();
    void daySelected(const QDateTime &noon);

protected:
    QString keyOf(const MacMonthCalendarCell &cell) const override { return QString::number(cell.position); }

private:
    void refresh();
    void pick(QDate day);

    bool isPickable(QDate day) const
    {
        return (!m_latestDay || day <= *m_latestDay) && (!m_earliestDay || day >= *m_earliestDay);
    }

    CalendarContext m_calendar;
    MacMonthCalendarGrid m_grid;
    std::optional<QDate> m_latestDay;
    std::optional<QDate> m_earliestDay;
};
