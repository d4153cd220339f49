/*
 * Implements the line editor: the mode of each kind, the texts of the current line, the live
 * amount while typing, and saving a changed price and quantity. save() checks both texts and
 * computes the amount before anything is written. It then rereads the stored line, adds cost
 * amount and margin for kinds with cost, and writes everything with one post inside a transaction.
 */
#include "store/lineediting.h"

#include "db/connection.h"
#include "db/money.h"
#include "db/queryobject.h"
#include "store/numerictext.h"
#include "store/workinglines.h"

#include <stdexcept>

namespace lineediting {

namespace {

// Turns a UTF-16 literal into a QString; every field name and message here goes through it.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

Mode modeOf(DocKind kind)
{
    switch (kind) {
    case DocKind::Retail:
        return {s(u"xsmx"), s(u"修改零售明细"), s(u"数量＜0：退货")};
    case DocKind::Wholesale:
        return {s(u"pfmx"), s(u"修改批发明细"), s(u"数量＜0：退货")};
    case DocKind::Purchase:
        return {s(u"cgmx"), s(u"修改采购明细"), s(u"数量＜0：退货")};
    case DocKind::Movement:
        // The fourth member sets priceEditable to false; the other three modes keep the default
        // true.
        return {s(u"rkmx"), s(u"修改异动明细"), s(u"数量＜0：出库"), false};
    }
    throw std::invalid_argument("no line editor for this kind of document");
}

LineTexts currentLine(const WorkingLines& w)
{
    const QueryObject& q = *w.lines();
    const auto total = [&q](const char16_t* field) { return q.money(s(field)).toTotal(); };
    return {q.text(s(u"txm")), q.text(s(u"ppgg")), q.text(s(u"dw")),
            total(u"jg"),      total(u"sl"),       total(u"je")};
}

QString amountText(const QString& jg, const QString& sl)
{
    // A text that is not yet a number counts as 0; for example, jg "2.5" and sl "4" give "10.00"
    // in the amount form.
    return numerictext::liveText([&] { return numerictext::live(jg) * numerictext::live(sl); });
}

Checked<LineTexts> save(WorkingLines& w, const QString& jg, const QString& sl)
{
    const Checked<QString> jgn = numerictext::checked(jg, s(u"单价"), s(u"jg"));
    if (!jgn)
        return jgn.refusal();
    const Checked<QString> sln = numerictext::checked(sl, s(u"数量"), s(u"sl"));
    if (!sln)
        return sln.refusal();
    const Money price = Money::parse(*jgn);
    const Money quantity = Money::parse(*sln);
    if (quantity.isZero())
        return Refusal::asNotice(s(u"数量不可为零！"), s(u"sl"));
    // The amount is rounded to cents before it is stored; for example, price 1.25 × quantity 0.5 =
    // 0.625, which ties to even as 0.62.
    const Checked<Money> je =
        numerictext::storable([&] { return (price * quantity).roundedToCents(); }, s(u"sl"));
    if (!je)
        return je.refusal();

    QueryObject& q = *w.lines();
    Transaction t(w.connection());
    // The line as stored now: its cost price is the one it was entered with.
    if (!q.refreshCurrent())
        return Refusal::asWarning(s(u"本明细已被删除！"));
    // out starts from the freshly read line, so txm, ppgg and dw show what is stored; only jg, sl
    // and je are replaced at the end.
    LineTexts out = currentLine(w);
    Money cbje, maoli;
    if (w.kind().hasCost()) {
        // The cost price comes from the refreshed row, not from input, so saving never changes it.
        const Money cost = q.money(s(u"cbjg"));
        const Checked<Money> c =
            numerictext::storable([&] { return (cost * quantity).roundedToCents(); }, s(u"sl"));
        if (!c)
            return c.refusal();
        const Checked<Money> m = numerictext::storable([&] { return *je - *c; }, s(u"sl"));
        if (!m)
            return m.refusal();
        cbje = *c;
        maoli = *m;
    }
    // A saved line of a taken-up document keeps its stored values until the change is saved.
    w.beginLineChange();
    q.setValue(s(u"sl"), QVariant::fromValue(quantity));
    q.setValue(s(u"jg"), QVariant::fromValue(price));
    q.setValue(s(u"je"), QVariant::fromValue(*je));
    if (w.kind().hasCost()) {
        q.setValue(s(u"cbje"), QVariant::fromValue(cbje));
        q.setValue(s(u"maoli"), QVariant::fromValue(maoli));
    }
    q.post();
    t.commit();
    out.jg = *jgn;
    out.sl = *sln;
    out.je = je->toAmount();
    return out;
}

} // namespace lineediting
