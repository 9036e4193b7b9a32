/*
 * Declares the month grid's QML-facing model: QML sets width, height and scale, while C++ supplies
 * the layout, focused date, today and calendar through setLayout, and every change rebuilds the
 * cells and bars. All derived properties share the one geometryChanged signal. The two list models
 * are created once and kept, so views bind to them once and only see their contents replaced.
 */
#pragma once

#include "platform/foundation/CalendarContext.h"
#include "ui/calendar/MacCalendarGridItemListModel.h"
#include "ui/calendar/MacCalendarMonthCellListModel.h"
#include "viewmodels/calendar/MacCalendarLayout.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

// What the month grid draws for the view's size: the weekday header, the day cells with their
// numbers, shading and "N more" counts, and the bars that fit the rows' lanes. GUI thread.
class MacCalendarMonthGridModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY geometryChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY geometryChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY geometryChanged)
    Q_PROPERTY(QStringList weekdays READ weekdays NOTIFY geometryChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY geometryChanged)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY geometryChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY geometryChanged)
    Q_PROPERTY(int laneCapacity READ laneCapacity NOTIFY geometryChanged)
    Q_PROPERTY(MacCalendarMonthCellListModel *cells READ cells CONSTANT)
    Q_PROPERTY(MacCalendarGridItemListModel *bars READ bars CONSTANT)

public:
    explicit MacCalendarMonthGridModel(QObject *parent = nullptr);

    // Takes copies of all four inputs and rebuilds; the focused date decides which days count as
    // in the month, and today decides which cell is marked.
    void setLayout(const MacCalendarLayout &layout, Timestamp focusedDate, Timestamp today,
                   const CalendarContext &calendar);

    double width() const { return m_width; }
    void setWidth(double width);
    // The height below the weekday header.
    double height() const { return m_height; }
    void setHeight(double height);
    double scale() const { return m_scale; }
    void setScale(double scale);

    QStringList weekdays() const { return m_weekdays; }
    // Counts weeks, not monthWeeks, so the rows are sized by the days shown.
    int rowCount() const { return int(m_layout.weeks.size()); }
    double rowHeight() const;
    // Always seven columns across the full width, whatever the length of the layout's weeks; a
    // width of 700 gives columns of 100.
    double columnWidth() const { return m_width / 7; }
    // The number of bar lanes that fit the current row height at the current scale; bars in later
    // lanes are counted, not drawn.
    int laneCapacity() const;
    MacCalendarMonthCellListModel *cells() const { return m_cells; }
    MacCalendarGridItemListModel *bars() const { return m_bars; }

signals:
    void geometryChanged();

private:
    void rebuild();
    QList<MacCalendarGridItem> barItems() const;
    QList<MacCalendarMonthCell> cellItems() const;
    QStringList computeWeekdays() const;

    MacCalendarLayout m_layout;
    Timestamp m_focusedDate;
    Timestamp m_today;
    // Starts as the system calendar, so the model has a calendar before the first setLayout.
    CalendarContext m_calendar = CalendarContext::system();
    double m_width = 0;
    double m_height = 0;
    double m_scale = 1;
    QStringList m_weekdays;
    // Owned through the QObject parent, set in the constructor and never replaced.
    MacCalendarGridItemListModel *m_bars;
    MacCalendarMonthCellListModel *m_cells;
};
