/*
 * Implements the entry-screen rules over a WorkingLines working set. A changing command first
 * passes the kind's data-open guard, then normalises its texts and builds the columns through
 * lineColumns before it appends or deletes a line. Refusals are returned, carrying the message and
 * the field to focus. Products come from the prepared code lookup or the picker's query object,
 * both turned into a ProductOffer.
 */
#include "store/documententry.h"

#include "db/queryobject.h"
#include "store/guards.h"
#include "store/numerictext.h"
#include "store/productlookup.h"

namespace documententry {

namespace {

// Wraps a UTF-16 literal so messages and column names can be written inline.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

std::optional<Refusal> guard(WorkingLines& w)
{
    // The screen's data is its working set: it closes with the connection (backup, restore, compaction).
    return guards::requireOpen({w.lines()}, w.kind().dataGuard);
}

int shownLines(WorkingLines& w)
{
    // Reselects the working set first, so the count is of this screen's lines even if another
    // screen filled the shared object.
    w.ensureCurrent();
    return w.lines()->rowCount();
}

std::optional<Refusal> checkTotals(const Fields& f)
{
    // Both totals must read as a plain number; any other reading, such as an overflowed footer
    // text, refuses with the out-of-range notice.
    for (const QString* t : {&f.hjsl, &f.hjje}) {
        Money::Reading r;
        Money::read(*t, &r);
        if (r != Money::Reading::Number)
            return Refusal::asNotice(Money::outOfRangeText());
    }
    return std::nullopt;
}

QString lookupStatement(const DocumentKind& kind)
{
    return productlookup::statement(kind.offerPrice);
}

CodeMatch matchCode(Connection& c, const DocumentKind& kind, const QString& txm)
{
    const productlookup::Match found = productlookup::byCode(c, txm, kind.offerPrice);
    CodeMatch m;
    m.several = found.several;
    // The offer is filled only when the lookup returned a product; several is copied as it stands.
    if (const auto& p = found.product)
        m.offer = ProductOffer{p->txm, p->ppgg, p->dw, p->price, p->kcjg, p->kcsl};
    return m;
}

void listCodeRows(QueryObject& sp, const QString& txm)
{
    sp.clearSql();
    sp.add(QStringLiteral("SELECT * FROM sp"));
    sp.add(QStringLiteral("where txm=?"), txm);
    sp.add(QStringLiteral("order by ppgg"));
    sp.open();
}

ProductOffer offerOf(const DocumentKind& kind, const QueryObject& sp)
{
    return {sp.text(QStringLiteral("txm")),   sp.text(QStringLiteral("ppgg")),
            sp.text(QStringLiteral("dw")),    sp.money(kind.offerPrice),
            sp.money(QStringLiteral("kcjg")), sp.money(QStringLiteral("kcsl"))};
}

Checked<QVariantMap> lineColumns(const DocumentKind& kind, const ProductOffer& product, Money jg, Money sl)
{
    const auto value = [](Money m) { return QVariant::fromValue(m); };
    // A price read from a product stored before the bound held is not carried into a line.
    if (!jg.isStorable() || (kind.hasCost() && !product.cost.isStorable()))
        return Refusal::asNotice(Money::outOfRangeText(), s(u"jg"));
    // The amount is price times quantity rounded to cents, e.g. 2.50 × 3 = 7.50; storable refuses
    // on the quantity field when the result is beyond the bound.
    const Checked<Money> je = numerictext::storable([&] { return (jg * sl).roundedToCents(); }, s(u"sl"));
    if (!je)
        return je.refusal();
    QVariantMap c{{s(u"txm"), product.txm}, {s(u"ppgg"), product.ppgg}, {s(u"dw"), product.dw},
                  {s(u"sl"), value(sl)},    {s(u"jg"), value(jg)},      {s(u"je"), value(*je)}};
    // Sales kinds add the cost columns. The cost amount is cost price × quantity in cents and the
    // margin is the amount minus it, e.g. amount 7.50 and cost 2.00 × 3 give a margin of 1.50.
    if (kind.hasCost()) {
        const Checked<Money> cbje =
            numerictext::storable([&] { return (product.cost * sl).roundedToCents(); }, s(u"sl"));
        if (!cbje)
            return cbje.refusal();
        const Checked<Money> maoli = numerictext::storable([&] { return *je - *cbje; }, s(u"sl"));
        if (!maoli)
            return maoli.refusal();
        c.insert(s(u"cbjg"), value(product.cost));
        c.insert(s(u"cbje"), value(*cbje));
        c.insert(s(u"maoli"), value(*maoli));
    }
    return c;
}

Checked<LineTexts> addLine(WorkingLines& w, const std::optional<ProductOffer>& product, const QString& jg,
                           const QString& sl)
{
    if (auto r = guard(w))
        return *r;
    // Quantity is checked before price, so when both are invalid the refusal points at the
    // quantity; the normalised texts are returned for the screen to show.
    const Checked<QString> sln = numerictext::checked(sl, s(u"数量"), s(u"sl"));
    if (!sln)
        return sln.refusal();
    const Checked<QString> jgn = numerictext::checked(jg, s(u"单价"), s(u"jg"));
    if (!jgn)
        return jgn.refusal();
    // A product with a blank name counts as no product.
    if (!product || product->ppgg.trimmed().isEmpty())
        return Refusal::asNotice(s(u"商品不可为空！"), w.kind().noProductField());
    const Money q = Money::parse(*sln);
    // Zero is tested on the parsed value, so "0.00" is refused as well.
    if (q.isZero())
        return Refusal::asNotice(s(u"数量不可为零！"), s(u"sl"));
    const Checked<QVariantMap> columns = lineColumns(w.kind(), *product, Money::parse(*jgn), q);
    if (!columns)
        return columns.refusal();
    w.addLine(*columns);
    return LineTexts{*jgn, *sln};
}

std::optional<Refusal> chooseProduct(WorkingLines& w, const QueryObject& products)
{
    // A closed or empty picker result gives a warning instead of reading a row that is not there.
    if (!products.isOpen() || products.isEmpty())
        return Refusal::asWarning(s(u"没有商品可选择！"));
    const ProductOffer o = offerOf(w.kind(), products);
    // Each choice adds a separate line of quantity 1 at the kind's offered price.
    const Checked<QVariantMap> columns = lineColumns(w.kind(), o, o.price, Money::fromInt(1));
    if (!columns)
        return columns.refusal();
    w.addLine(*columns);
    return std::nullopt;
}

WorkingLines::Totals totals(WorkingLines& w)
{
    w.ensureCurrent();
    return w.totals();
}

std::optional<Refusal> checkDeleteLine(WorkingLines& w)
{
    if (auto r = guard(w))
        return *r;
    // The current line of rows another screen put into the shared object is not one of ours.
    if (!w.ensureCurrent())
        return Refusal::asWarning(s(u"明细已刷新，请重新选择要删除的明细！"));
    // Counted only after the working set is current, so the count is of this screen's lines.
    if (w.lines()->rowCount() == 0)
        return Refusal::asWarning(s(u"没有明细可删除！"));
    return std::nullopt;
}

std::optional<Refusal> deleteLine(WorkingLines& w)
{
    // The same checks run again after the confirmation, because another screen may have replaced
    // the rows while it was open.
    if (auto r = checkDeleteLine(w))
        return r;
    w.deleteCurrentLine();
    return std::nullopt;
}

} // namespace documententry
