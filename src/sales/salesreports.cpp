/*
 * Holds the sales line report and its queries. Most functions forward to the shared line reports
 * with the sales description. Commission statistics are built here directly as SQL on the query
 * object, and the clauses are added in order before the query opens.
 */
#include "sales/salesreports.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "store/dates.h"

namespace salesreports {

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

void addRange(QueryObject& q, const QString& column, const std::pair<QDate, QDate>& range)
{
    // Both bounds are inclusive and are bound as date text. The clause starts with "and", so a
    // where clause must come before it.
    q.add(s(u"and ") + column + s(u">=? and ") + column + s(u"<=?"), dates::toText(range.first),
          dates::toText(range.second));
}

} // namespace

const linereports::LineReport& report()
{
    // Built once. The extra columns add total cost zcb and total margin zmaoli to the sales
    // statistics.
    static const linereports::LineReport r{s(u"xsfx"),
                                           s(u"kh"),
                                           s(u"客　户"),
                                           s(u"客户"),
                                           s(u"销售出库"),
                                           s(u"销售退货"),
                                           s(u",sum(cbje)as zcb,sum(maoli)as zmaoli")};
    return r;
}

QVector<Condition> lineConditions()
{
    return linereports::lineConditions(report());
}

void listDay(QueryObject& q, const QDate& day)
{
    linereports::listDay(report(), q, day);
}

void listDetails(QueryObject& q, const ConditionValues& values)
{
    linereports::listDetails(report(), q, values);
}

QString groupTitle(linereports::Grouping g)
{
    return linereports::groupTitle(report(), g);
}

void computeStatistics(QueryObject& q, const ConditionValues& values, linereports::Grouping g)
{
    linereports::computeStatistics(report(), q, values, g);
}

void listDrillDown(QueryObject& q, const DrillDown& d)
{
    linereports::listDrillDown(report(), q, d);
}

void computeCommissions(QueryObject& q, const QString& employee,
                        const std::optional<std::pair<QDate, QDate>>& range)
{
    q.clearSql();
    q.add(s(u"select xsfx.jsr as yuangong,"));
    // Commission per handler is quantity times sp.slt plus amount times sp.jet. For example, sl 3
    // at slt 0.5 and je 100 at jet 0.02 give sltc 1.5, jetc 2 and ztc 3.5.
    q.add(s(u"sum(xsfx.sl*sp.slt) as sltc,sum(xsfx.je*sp.jet) as jetc,"
            u"sum(xsfx.sl*sp.slt+xsfx.je*sp.jet)as ztc from sp left join xsfx on sp.txm=xsfx.txm"));
    // This is still part of the join condition, so a line matches a product only on barcode, brand
    // and specification, and unit together.
    q.add(s(u"and sp.ppgg=xsfx.ppgg and sp.dw=xsfx.dw"));
    // Products without lines join with an empty handler, which no pattern matches: they drop out.
    q.add(s(u"where xsfx.jsr like ?"), u'%' + employee + u'%');
    // Without a range every date counts. The range has to follow the where clause and precede the
    // group by.
    if (range)
        addRange(q, s(u"xsfx.rq"), *range);
    // Sorting by handler uses the zh collation rather than code order.
    q.add(s(u"group by xsfx.jsr order by xsfx.jsr collate zh"));
    q.open();
}

} // namespace salesreports
