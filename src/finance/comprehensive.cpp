/*
 * Builds the nine sum statements behind the seventeen figures and runs them one by one through a
 * query object. Each statement's single row is read column by column into Money figures in the
 * order its figures list gives. The described table supplies each figure's screen field and
 * caption.
 */
#include "finance/comprehensive.h"

#include "db/queryobject.h"
#include "store/dates.h"

namespace comprehensive {

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

struct Described
{
    const char16_t* field;
    const char16_t* caption;
};

// Indexed by Figure, so its entries must stay in the enum's order; FigureCount fixes its size.
const Described described[FigureCount] = {
    {u"cgsl", u"采购数量:"}, {u"cgje", u"采购金额:"}, {u"xssl", u"销售数量:"}, {u"xsje", u"销售金额:"},
    {u"rksl", u"异动数量:"}, {u"rkje", u"异动金额:"}, {u"kcsl", u"库存数量:"}, {u"kcje", u"库存金额:"},
    {u"yf", u"应付金额:"},   {u"sf", u"实付金额:"},   {u"qk1", u"欠款金额:"},  {u"ys", u"应收金额:"},
    {u"ss", u"实收金额:"},   {u"qk2", u"欠款金额:"},  {u"fk", u"营业付款:"},   {u"sk", u"营业收款:"},
    {u"sz", u"其他收支:"}};

} // namespace

QString fieldName(Figure f)
{
    return s(described[f].field);
}

QString caption(Figure f)
{
    return s(described[f].caption);
}

QVector<Statement> statements(const Range& range)
{
    // sums over a table, only the audited rows when audited, within the range when one is given
    const auto sums = [&range](const char16_t* columns, const char16_t* table, bool audited,
                               QVector<Figure> figures, bool timed = true) {
        Statement st;
        // For example, skfx audited within a range gives "select sum(je) from skfx where shbj=?
        // and rq>=? and rq<=?" with the values 已审核, the first date and the last date. The audit
        // value is pushed before the dates, matching the placeholders' order.
        st.sql = s(u"select ") + s(columns) + s(u" from ") + s(table);
        QStringList where;
        if (audited) {
            where << s(u"shbj=?");
            st.values << s(u"已审核");
        }
        // timed=false drops the date condition even when a range is given; only the stock
        // statement uses it.
        if (range && timed) {
            where << s(u"rq>=? and rq<=?");
            st.values << dates::toText(range->first) << dates::toText(range->second);
        }
        if (!where.isEmpty())
            st.sql += s(u" where ") + where.join(s(u" and "));
        st.figures = std::move(figures);
        return st;
    };
    QVector<Statement> out = {
        sums(u"sum(sl),sum(je)", u"cgfx", false, {Cgsl, Cgje}),
        sums(u"sum(sl),sum(je)", u"xsfx", false, {Xssl, Xsje}),
        sums(u"sum(sl),sum(je)", u"rkfx", false, {Rksl, Rkje}),
        // The stock on hand now, whatever the range.
        sums(u"sum(kcsl),sum(kcje)", u"sp", false, {Kcsl, Kcje}, false),
        sums(u"sum(yfe),sum(sfe),sum(qk)", u"cgglz", true, {Yf, Sf, Qk1}),
        sums(u"sum(yse),sum(sse),sum(qk)", u"xsglz", true, {Ys, Ss, Qk2}),
        sums(u"sum(je)", u"skfx", true, {Sk}),
        sums(u"sum(je)", u"fkfx", true, {Fk}),
        sums(u"sum(se),sum(ze)", u"szfx", false, {Sz}),
    };
    // Only the szfx statement, which must stay last, is a difference: its first column less its
    // second goes into its one figure. For example, se 500 and ze 120 give Sz 380.
    out.last().difference = true;
    return out;
}

void compute(QueryObject& q, const Range& range, Figures& into)
{
    // Closes q when compute leaves, whether it returns or a statement throws.
    struct Closer
    {
        QueryObject& q;
        ~Closer() { q.close(); }
    } closer{q};
    for (const Statement& st : statements(range)) {
        // Each statement replaces the previous text rather than adding to it.
        q.clearSql();
        q.addLine(st.sql, st.values);
        q.open();
        // A sum over no rows reads as 0.
        if (st.difference) {
            // Money::attempt leaves the figure empty when the difference cannot be formed, and the
            // other figures go on.
            into[st.figures.first()] = Money::attempt(
                [&] { return Money::fromVariant(q.valueAt(0, 0)) - Money::fromVariant(q.valueAt(0, 1)); });
            continue;
        }
        // Column i of row 0 goes to figures[i], so the sums in the select must follow that list.
        for (int i = 0; i < st.figures.size(); ++i)
            into[st.figures[i]] = Money::attempt([&] { return Money::fromVariant(q.valueAt(0, i)); });
    }
}

} // namespace comprehensive
