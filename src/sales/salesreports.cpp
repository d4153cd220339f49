#include "sales/salesreports.h"

#include "app/datamodule.h"
#include "app/queryobject.h"
#include "store/dates.h"

namespace salesreports {

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

void addRange(QueryObject& q, const QString& column, const std::pair<QDate, QDate>& range)
{
    q.add(s(u"and ") + column + s(u">=? and ") + column + s(u"<=?"), dates::toText(range.first),
          dates::toText(range.second));
}

} // namespace

QVector<Condition> lineConditions()
{
    // Enter in the number runs the dialog's command; Enter in the type list goes round to the customer.
    return {Condition::like(s(u"Edit1"), s(u"客　户"), s(u"kh")),
            Condition::like(s(u"Edit2"), s(u"员　　工"), s(u"jsr")),
            Condition::like(s(u"Edit3"), s(u"商品编码"), s(u"txm")),
            Condition::like(s(u"Edit4"), s(u"商品名称"), s(u"ppgg")),
            Condition::like(s(u"Edit5"), s(u"单　　号"), s(u"dh")),
            Condition::choice(
                s(u"ComboBox1"), s(u"类　型"), {s(u"全部"), s(u"销售出库"), s(u"销售退货")},
                {QString(), amounts::zeroTest(s(u"sl"), s(u">")), amounts::zeroTest(s(u"sl"), s(u"<"))}),
            Condition::dateRange(s(u"CheckBox1"), s(u"日期从"))};
}

void listDay(QueryObject& q, const QDate& day)
{
    q.clearSql();
    q.add(s(u"SELECT * FROM xsfx"));
    q.add(s(u"where rq=?"), dates::toText(day));
    q.add(s(u"order by id"));
    q.open();
}

void listDetails(QueryObject& q, const ConditionValues& values)
{
    // The status totals are added from the listed rows, so only the list statement runs.
    querySumsAndRows(q, s(u"xsfx"), {}, lineConditions(), values);
}

QString groupTitle(Grouping g)
{
    switch (g) {
    case Grouping::Customer:
        return s(u"客户");
    case Grouping::Handler:
        return s(u"经办人");
    case Grouping::None:
        break;
    }
    return QString();
}

void computeStatistics(QueryObject& q, const ConditionValues& values, Grouping g)
{
    const QString sums = s(u"txm,ppgg,dw,sum(sl)as zsl,sum(je)as zje,sum(cbje)as zcb,sum(maoli)as zmaoli "
                           u"from xsfx");
    q.clearSql();
    switch (g) {
    case Grouping::None:
        q.add(s(u"select ") + sums);
        break;
    case Grouping::Customer:
        q.add(s(u"select kh as fenzu,") + sums);
        break;
    case Grouping::Handler:
        q.add(s(u"select jsr as fenzu,") + sums);
        break;
    }
    addConditions(q, lineConditions(), values);
    switch (g) {
    case Grouping::None:
        q.add(s(u"group by txm,ppgg,dw order by txm"));
        break;
    case Grouping::Customer:
        q.add(s(u"group by kh,txm,ppgg,dw order by kh"));
        break;
    case Grouping::Handler:
        q.add(s(u"group by jsr,txm,ppgg,dw order by jsr"));
        break;
    }
    q.open();
}

void listDrillDown(QueryObject& q, const DrillDown& d)
{
    q.clearSql();
    q.add(s(u"SELECT * FROM xsfx"));
    q.add(s(u"where ppgg=?"), d.ppgg);
    q.add(s(u"and txm=?"), d.txm);
    q.add(s(u"and dw=?"), d.dw);
    if (d.grouping == Grouping::Customer)
        q.add(s(u"and kh=?"), d.fenzu);
    else if (d.grouping == Grouping::Handler)
        q.add(s(u"and jsr=?"), d.fenzu);
    if (d.range)
        addRange(q, s(u"rq"), *d.range);
    q.add(s(u"order by id"));
    q.open();
}

void computeCommissions(QueryObject& q, const QString& employee,
                        const std::optional<std::pair<QDate, QDate>>& range)
{
    q.clearSql();
    q.add(s(u"select xsfx.jsr as yuangong,"));
    q.add(s(u"sum(xsfx.sl*sp.slt) as sltc,sum(xsfx.je*sp.jet) as jetc,"
            u"sum(xsfx.sl*sp.slt+xsfx.je*sp.jet)as ztc from sp left join xsfx on sp.txm=xsfx.txm"));
    q.add(s(u"and sp.ppgg=xsfx.ppgg and sp.dw=xsfx.dw"));
    // Products without lines join with an empty handler, which no pattern matches: they drop out.
    q.add(s(u"where xsfx.jsr like ?"), u'%' + employee + u'%');
    if (range)
        addRange(q, s(u"xsfx.rq"), *range);
    q.add(s(u"group by xsfx.jsr order by xsfx.jsr"));
    q.open();
}

} // namespace salesreports
