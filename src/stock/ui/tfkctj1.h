#pragma once

#include "stock/stockstatistics.h"
#include "ui/listscreen.h"

class DateRangeBox;
class QLineEdit;

/// "商品进销存统计表": per product the purchases, sales and movements of a period and the balance they
/// leave, computed on "统计" from the period and a code-or-name text; printed and exported.
class TFkctj1 : public ListScreen
{
    Q_OBJECT
public:
    explicit TFkctj1(QWidget* parent = nullptr);

    DateRangeBox* dateRange() const { return m_range; }
    /// The code-or-name field `Edit1`.
    QLineEdit* codeOrName() const { return m_text; }
    /// "统计": the statistics of the shown period and text, with the balance totals.
    void compute();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showFreshTotals();
    DateRangeBox* m_range = nullptr;
    QLineEdit* m_text = nullptr;
};
