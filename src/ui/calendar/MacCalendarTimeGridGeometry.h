#pragma once

// The measures of the week and day time grid at one interface scale and width. Day columns,
// their headers, the all-day cells and the timed blocks all start after the label column and its
// gap, so a block lines up with the hour slots and the header of its own day.
class MacCalendarTimeGridGeometry {
public:
    MacCalendarTimeGridGeometry(double scale, bool isDayScope, double width, int dayCount);

    double scale() const { return m_scale; }
    bool isDayScope() const { return m_isDayScope; }
    int dayCount() const { return m_dayCount; }

    double labelWidth() const;
    // Label column and gap together: where the first day column starts.
    double gutter() const;
    double columnWidth() const;
    double columnX(int column) const;
    double hourHeight() const;
    // How far an hour label is moved up to sit across the line at the top of its row.
    double hourLabelLift() const;
    double minimumBlockHeight() const;
    double blockInset() const;
    double allDayChipHeight() const;
    double allDayCellPadding() const;
    double allDayMinimumHeight() const;
    // Second lines show above this block height, which does not follow the scale.
    static constexpr double secondLineThreshold = 30;
    static constexpr int firstShownHour = 8;
    static constexpr double shortestMinutes = 30;

private:
    double m_scale;
    bool m_isDayScope;
    double m_width;
    int m_dayCount;
};
