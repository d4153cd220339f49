/*
 * Builds the purchase, sales and stock statistics screen as a ListScreen with a date range and a
 * code-or-name filter row inserted into its layout. The query is closed when the screen is
 * created, so no rows show until 统计 runs stockstatistics::compute with the filter. Print and
 * export leave the footer untouched, and the balance panels start at zero.
 */
#include "stock/ui/tfkctj1.h"

#include "app/datamodule.h"
#include "store/guards.h"
#include "store/ui/daterange.h"
#include "ui/dbgrid.h"
#include "ui/enterchain.h"
#include "ui/linereportscreens.h"
#include "ui/sheetexport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

GridColumn column(const char16_t* field, const char16_t* title, int width)
{
    return GridColumn{s(field), s(title), width};
}

ListScreenSpec statisticsSpec()
{
    ListScreenSpec spec;
    spec.objectName = s(u"TFkctj1");
    spec.title = s(u"商品进销存统计表");
    spec.size = QSize(900, 480);
    spec.query = [] { return DM1->AQkctj1; };
    spec.columns = {
        column(u"txm", u"编码", 100),     column(u"ppgg", u"商品名称", 180), column(u"dw", u"单位", 45),
        column(u"cgsl", u"采购数量", 65), column(u"cgje", u"采购金额", 70),  column(u"xssl", u"销售数量", 65),
        column(u"xsje", u"销售金额", 70), column(u"rksl", u"异动数量", 65),  column(u"rkje", u"异动金额", 70),
        column(u"ysl", u"结存数量", 65),  column(u"yje", u"结存金额", 70)};
    // A row is drawn red when its balance amount yje is negative.
    spec.red = rowrules::negative(s(u"yje"));
    spec.notOpenWarning = guards::statisticsNotComputed();
    // Four panels: the first carries the balance note, the second and third are bound to ysl and
    // yje, the fourth stays empty.
    spec.totals = {{stockstatistics::balanceNote(), QString()},
                   {QString(), s(u"ysl")},
                   {QString(), s(u"yje")},
                   {QString(), QString()}};
    // Nothing is computed until "统计".
    spec.onCreate = [](ListScreen& l) { l.query()->close(); };
    ListCommand compute{s(u"统计"), [](ListScreen& l) { static_cast<TFkctj1&>(l).compute(); }};
    ListCommand print{s(u"打印"),
                      [](ListScreen& l) {
                          printReport(l, s(u"TFdykctj1"), s(u"商品进销存统计表"), {s(u"ysl"), s(u"yje")});
                      },
                      true};
    // Printing and export do not refresh the footer, so the totals left by 统计 stay as they are.
    print.refreshesFooter = false;
    ListCommand sheet = exportCommand();
    sheet.refreshesFooter = false;
    spec.commands = {compute, print, sheet};
    return spec;
}

} // namespace

TFkctj1::TFkctj1(QWidget* parent) : ListScreen(statisticsSpec(), parent)
{
    m_range = new DateRangeBox(this, s(u"日期范围"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(s(u"Edit1"));
    auto* filter = new QWidget(this);
    auto* row = new QHBoxLayout(filter);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(m_range);
    row->addSpacing(12);
    row->addWidget(new QLabel(s(u"编码或品名"), filter));
    row->addWidget(m_text, 1);
    // Index 1 puts the filter row right after the layout's first item; the cast assumes
    // ListScreen's layout is a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, filter);

    // Enter moves along the checkbox, both dates and the text field, and past the last one runs
    // 统计.
    new EnterChain(this, {m_range->checkBox(), m_range->fromEdit(), m_range->toEdit(), m_text},
                   [this] { run(s(u"统计")); });
    m_range->reset();
    m_text->clear();
    // The panels show 0 until the first computation.
    showFreshTotals();
}

void TFkctj1::showEvent(QShowEvent* e)
{
    ListScreen::showEvent(e);
    m_text->setFocus();
}

void TFkctj1::compute()
{
    stockstatistics::Range range;
    // Without the checkbox the range stays default-constructed and only the text narrows the
    // statistics.
    if (m_range->isChecked())
        range = std::pair{m_range->from(), m_range->to()};
    stockstatistics::compute(*query(), m_text->text(), range);
}

void TFkctj1::showFreshTotals()
{
    totalsBar()->setPanel(2, s(u"0"));
    totalsBar()->setPanel(3, s(u"0"));
}
