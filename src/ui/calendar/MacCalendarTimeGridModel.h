#pragma once

#include "platform/foundation/CalendarContext.h"
#include "ui/calendar/MacCalendarGridItemListModel.h"
#include "ui/calendar/MacCalendarTimeGridGeometry.h"
#include "viewmodels/calendar/MacCalendarLayout.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

// What the week and day time grid draws: the day columns with their headers, the hour labels,
// the all-day chips and the timed blocks, placed for the view's width and the interface scale.
// The view reports its width; everything it places comes from here. GUI thread.
class MacCalendarTimeGridModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY geometryChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY geometryChanged)
    Q_PROPERTY(bool isDayScope READ isDayScope NOTIFY geometryChanged)
    Q_PROPERTY(int dayCount READ dayCount NOTIFY geometryChanged)
    Q_PROPERTY(double labelWidth READ labelWidth NOTIFY geometryChanged)
    Q_PROPERTY(double gutter READ gutter NOTIFY geometryChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY geometryChanged)
    Q_PROPERTY(double hourHeight READ hourHeight NOTIFY geometryChanged)
    Q_PROPERTY(double allDayHeight READ allDayHeight NOTIFY geometryChanged)
    Q_PROPERTY(double firstShownY READ firstShownY NOTIFY geometryChanged)
    Q_PROPERTY(int firstShownHour READ firstShownHour CONSTANT)
    Q_PROPERTY(double hoursTopInset READ hoursTopInset NOTIFY geometryChanged)
    Q_PROPERTY(QVariantList dayHeaders READ dayHeaders NOTIFY geometryChanged)
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY geometryChanged)
    Q_PROPERTY(MacCalendarGridItemListModel *blocks READ blocks CONSTANT)
    Q_PROPERTY(MacCalendarGridItemListModel *chips READ chips CONSTANT)

public:
    explicit MacCalendarTimeGridModel(QObject *parent = nullptr);

    void setLayout(const MacCalendarLayout &layout, Timestamp today, bool isDayScope, const CalendarContext &calendar);

    double width() const { return m_width; }
    void setWidth(double width);
    double scale() const { return m_scale; }
    void setScale(double scale);
    bool isDayScope() const { return m_isDayScope; }
    int dayCount() const { return int(m_layout.days.size()); }
    MacCalendarTimeGridGeometry geometry() const;
    double labelWidth() const { return geometry().labelWidth(); }
    double gutter() const { return geometry().gutter(); }
    double columnWidth() const { return geometry().columnWidth(); }
    double hourHeight() const { return geometry().hourHeight(); }
    double allDayHeight() const;
    // Room above hour 0: an hour label sits across the line at its row's top, so without it the
    // label at the top edge would show only its lower half.
    double hoursTopInset() const { return geometry().hourLabelLift(); }
    // Where the hour grid's scroll starts: 08:00 with its label whole below the top edge.
    double firstShownY() const { return contentYAt(MacCalendarTimeGridGeometry::firstShownHour); }
    static int firstShownHour() { return MacCalendarTimeGridGeometry::firstShownHour; }
    // The time of day, in hours, whose line sits just below the top of the hour grid scrolled to
    // `contentY` (its label whole), and the scroll that puts a time of day there. The week and the
    // day have different hour heights: a scope switch keeps the time at the top, not the pixels.
    Q_INVOKABLE double timeOfDayAt(double contentY) const;
    Q_INVOKABLE double contentYAt(double timeOfDay) const;
    // Per column: { "weekday", "dayNumber", "isToday", "x", "width" }.
    QVariantList dayHeaders() const { return m_dayHeaders; }
    QStringList hourLabels() const { return m_hourLabels; }
    MacCalendarGridItemListModel *blocks() const { return m_blocks; }
    MacCalendarGridItemListModel *chips() const { return m_chips; }

    // The day of a column, for the view's add requests.
    Q_INVOKABLE QDateTime dayAt(int column) const;
    // The hour row at a height in the hour grid, 0 to 23.
    Q_INVOKABLE int hourAt(double y) const;

signals:
    void geometryChanged();

private:
    void rebuild();
    QVariantList computeDayHeaders() const;
    QStringList computeHourLabels() const;
    QList<MacCalendarGridItem> blockItems() const;
    QList<MacCalendarGridItem> chipItems() const;

    MacCalendarLayout m_layout;
    Timestamp m_today;
    bool m_isDayScope = false;
    CalendarContext m_calendar = CalendarContext::system();
    double m_width = 0;
    double m_scale = 1;
    // Computed once per change: every hour row and day column of the view reads them.
    QVariantList m_dayHeaders;
    QStringList m_hourLabels;
    MacCalendarGridItemListModel *m_blocks;
    MacCalendarGridItemListModel *m_chips;
};
