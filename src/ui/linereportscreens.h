#pragma once

#include "app/linereports.h"
#include "ui/childform.h"
#include "ui/conditiondialog.h"
#include "ui/listscreen.h"
#include "ui/shell.h"

#include <QPointer>
#include <functional>

/// What sets one kind of line-report screens apart: names, titles, query objects, cost columns, layouts
/// and the details screen the statistics drill into.
struct LineReportScreens
{
    const linereports::LineReport* report = nullptr;
    QString detailsName, detailsTitle, detailsDialogName;
    QString statisticsName, statisticsTitle, statisticsDialogName;
    QString detailsLayout, statisticsLayout;
    QString returnNote;       ///< the red legend, e.g. "数量＜0：采购退货"
    QStringList groupButtons; ///< the statistics dialog's three grouping buttons
    bool withCost = false;    ///< cost and margin columns and totals (administrator only)
    /// The quantity and amount columns of the details and of the statistics are tinted.
    bool tintedDetails = false, tintedStatistics = false;
    std::function<QueryObject*()> detailsQuery, statisticsQuery;
    /// Opens the details screen (or brings it forward), kept in `keep`.
    std::function<ListScreen*(QPointer<ListScreen>& keep)> openDetails;
};

/// A details screen: posted lines, opening on today's, with "查询" and "打印".
class LineDetailsScreen : public ListScreen
{
    Q_OBJECT
public:
    LineDetailsScreen(const LineReportScreens& kind, QWidget* parent);
};

/// The details' query dialog "按条件查询".
class LineDetailsDialog : public ConditionDialog
{
    Q_OBJECT
public:
    LineDetailsDialog(const LineReportScreens& kind, QWidget* parent);
};

/// A statistics screen: quantities and amounts per product, optionally per party or handler, with the
/// drill-down "明细" into the details.
class LineStatisticsScreen : public ListScreen
{
    Q_OBJECT
public:
    LineStatisticsScreen(const LineReportScreens& kind, QWidget* parent);

    /// The date range of the shown statistics as "yyyy-mm-dd" (empty without one).
    QString rq1() const;
    QString rq2() const;
    linereports::Grouping grouping() const { return m_grouping; }
    /// Computes the statistics and records their range and grouping with the shown rows.
    void compute(const ConditionValues& values, linereports::Grouping g);
    /// "明细": the details screen on the lines the current row sums.
    void drillDown();
    const LineReportScreens& kind() const { return m_kind; }

protected:
    ListScreen* detailsScreen() const { return m_details; }

private:
    const LineReportScreens& m_kind;
    linereports::Grouping m_grouping = linereports::Grouping::None;
    std::optional<std::pair<QDate, QDate>> m_range;
    QPointer<ListScreen> m_details;
};

/// The statistics dialog "按条件统计" with its three grouping buttons.
class LineStatisticsDialog : public ConditionDialog
{
    Q_OBJECT
public:
    explicit LineStatisticsDialog(LineStatisticsScreen* screen);
};

/// Prints a report screen's rows through a table layout with the given totals.
void printReport(ListScreen& screen, const QString& layoutName, const QString& title,
                 const QStringList& totals);

/// A report screen as a child window of the main window, or on its own without one.
template <class T> ListScreen* openReportScreen(QPointer<ListScreen>& keep)
{
    if (ChildWindows* windows = shell::childWindows()) {
        keep = windows->open<T>();
    } else if (!keep) {
        keep = new T();
        keep->setAttribute(Qt::WA_DeleteOnClose);
        keep->show();
    }
    return keep;
}
