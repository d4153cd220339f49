/*
 * Shows the shop's comprehensive figures in a form with a date range, compute, print and close
 * buttons, and one read-only field per comprehensive::Figure. compute fills m_figures from
 * DM1->AQ1 for the ticked range, or for all time when it is unticked, and records that range in
 * m_computedFor. print reads the field texts and that recorded range rather than the range box. It
 * therefore prints what is shown even if the box was changed after computing.
 */
#include "finance/ui/tfsztj1.h"

#include "app/datamodule.h"
#include "printing/printfill.h"
#include "store/dates.h"
#include "store/ui/daterange.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace comprehensive;

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// Where each figure sits: goods in two columns, then the purchase and sales money in three, then the
/// payments, receipts and other income and expense.
struct Place
{
    int row;
    int column;
};
// The array has FigureCount entries and entry i places Figure(i). Each place takes two grid
// columns, label then field: figure 10 at {4, 2} puts its label in column 4 and its field in
// column 5.
const Place places[FigureCount] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0},
                                   {4, 1}, {4, 2}, {5, 0}, {5, 1}, {5, 2}, {6, 0}, {6, 1}, {6, 2}};

} // namespace

TFsztj1::TFsztj1(QWidget* parent) : ChildForm(parent)
{
    setObjectName(s(u"TFsztj1"));
    setWindowTitle(s(u"进销存财综合统计表"));
    resize(640, 360);

    m_range = new DateRangeBox(this, s(u"日期范围"));
    m_compute = plainButton(s(u"统计"), this);
    m_compute->setObjectName(s(u"BB1"));
    m_print = plainButton(s(u"打印"), this);
    m_print->setObjectName(s(u"BB2"));
    QPushButton* close = plainButton(s(u"关闭"), this);
    close->setObjectName(s(u"BB3"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_range);
    top->addStretch();
    top->addWidget(m_compute);
    top->addWidget(m_print);
    top->addWidget(close);

    auto* grid = new QGridLayout;
    for (int i = 0; i < FigureCount; ++i) {
        auto* e = new QLineEdit(this);
        // Each field takes the figure's name as its object name, so it can be found by that name.
        e->setObjectName(fieldName(Figure(i)));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        m_fields << e;
        const Place p = places[i];
        grid->addWidget(new QLabel(caption(Figure(i)), this), p.row, p.column * 2);
        grid->addWidget(e, p.row, p.column * 2 + 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addStretch();

    connect(m_compute, &QPushButton::clicked, this, [this] { runCommand(this, [this] { compute(); }); });
    connect(m_print, &QPushButton::clicked, this, [this] { runCommand(this, [this] { print(); }); });
    connect(close, &QPushButton::clicked, this, &ChildForm::closeForm);
    // Enter moves through the tick box and the two dates and then only focuses the compute button;
    // it does not compute.
    new EnterChain(this, {m_range->checkBox(), m_range->fromEdit(), m_range->toEdit()},
                   [this] { m_compute->setFocus(); });

    // Before any compute the fields show zero totals, not empty text.
    m_range->reset();
    m_figures.fill(Money()); // zeros until computed
    showFigures();
}

void TFsztj1::compute()
{
    // An unset Range stands for all time and is kept when the box is unticked.
    Range range;
    if (m_range->isChecked())
        range = std::pair{m_range->from(), m_range->to()};
    // The range is recorded before computing, so after a failure print still names the range of
    // the partial figures shown.
    m_computedFor = range;
    try {
        comprehensive::compute(*DM1->AQ1, range, m_figures);
    } catch (...) {
        // The figures read before the failing statement stay shown.
        showFigures();
        // The error is passed on to the caller after the partial figures are shown.
        throw;
    }
    showFigures();
    notice(this, s(u"统计完毕！"));
}

void TFsztj1::print()
{
    StatisticsPrintData d;
    d.ranged = m_computedFor.has_value();
    if (m_computedFor) {
        d.from = dates::toText(m_computedFor->first);
        d.to = dates::toText(m_computedFor->second);
    }
    // The texts are taken in Figure order, exactly as the fields show them.
    for (const QLineEdit* e : m_fields)
        d.figures << e->text();
    previewLayout(fillComprehensiveStatistics(currentShopPrintInfo(), d), this);
}

void TFsztj1::showFigures()
{
    for (int i = 0; i < FigureCount; ++i)
        m_fields[i]->setText(Money::totalText(m_figures[i]));
}
