#include "stock/stockstatistics.h"

#include "db/queryobject.h"
#include "store/dates.h"

namespace stockstatistics {

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// One source of the union: its quantity and amount in its own pair of columns, and signed into the
/// balance (sales count against it). Each line is one value, so the balance is summed exactly as the
/// other columns are, not worked out from their rounded totals.
void addSource(QueryObject& q, const QString& table, int slot, bool takesAway, const QString& pattern,
               const Range& range)
{
    QStringList columns;
    for (int i = 1; i <= 3; ++i) {
        columns << (i == slot ? s(u"sl") : s(u"0")) + s(u" as num%1").arg(i)
                << (i == slot ? s(u"je") : s(u"0")) + s(u" as je%1").arg(i);
    }
    columns << (takesAway ? s(u"-sl as bsl") : s(u"sl as bsl"))
            << (takesAway ? s(u"-je as bje") : s(u"je as bje"));
    q.add((slot == 1 ? QString() : s(u"union all ")) + s(u"select txm,ppgg,dw,") + columns.join(u',') +
          s(u" from ") + table);
    // The date binds to both alternatives of the text.
    q.add(s(u"where (ppgg like ? or txm like ?)"), pattern, pattern);
    if (range)
        q.add(s(u"and rq>=? and rq<=?"), dates::toText(range->first), dates::toText(range->second));
}

} // namespace

QString balanceNote()
{
    return s(u"结存＝采购－销售＋异动");
}

void compute(QueryObject& q, const QString& codeOrName, const Range& range)
{
    const QString pattern = u'%' + codeOrName + u'%';
    q.clearSql();
    q.add(s(u"select txm,ppgg,dw,"));
    q.add(s(u"coalesce(sum(num1),0)as cgsl,coalesce(sum(je1),0)as cgje,"));
    q.add(s(u"coalesce(sum(num2),0)as xssl,coalesce(sum(je2),0)as xsje,"));
    q.add(s(u"coalesce(sum(num3),0)as rksl,coalesce(sum(je3),0)as rkje,"));
    q.add(s(u"coalesce(sum(bsl),0)as ysl,coalesce(sum(bje),0)as yje from("));
    addSource(q, s(u"cgfx"), 1, false, pattern, range);
    addSource(q, s(u"xsfx"), 2, true, pattern, range);
    addSource(q, s(u"rkfx"), 3, false, pattern, range);
    q.add(s(u")as 总计"));
    q.add(s(u"group by txm,ppgg,dw"));
    // By code, and within a code as grouped: the grouping's own order, so no second sort.
    q.add(s(u"order by txm,ppgg,dw"));
    q.open();
}

} // namespace stockstatistics
