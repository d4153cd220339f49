#pragma once

#include "finance/comprehensive.h"
#include "ui/childform.h"

#include <QVector>

class DateRangeBox;
class QLineEdit;
class QPushButton;

/// "进销存财综合统计表": the seventeen key totals of the shop for all time or a date range, in read-only
/// fields named after them, computed on "统计" and printed on one sheet.
class TFsztj1 : public ChildForm
{
    Q_OBJECT
public:
    explicit TFsztj1(QWidget* parent = nullptr);

    DateRangeBox* dateRange() const { return m_range; }
    /// The field showing a figure (its object name is the figure's, "cgsl" .. "sz").
    QLineEdit* field(comprehensive::Figure f) const { return m_fields[f]; }
    QPushButton* computeButton() const { return m_compute; }
    QPushButton* printButton() const { return m_print; }

    /// "统计": every figure for the ticked range or for all time, then "统计完毕！".
    void compute();
    /// "打印": the figures as shown, with the period they were computed for.
    void print();

private:
    void showFigures();
    DateRangeBox* m_range = nullptr;
    QVector<QLineEdit*> m_fields;
    QPushButton* m_compute = nullptr;
    QPushButton* m_print = nullptr;
    comprehensive::Figures m_figures{};
    comprehensive::Range m_computedFor;
};
