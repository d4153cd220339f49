#include "store/documententry.h"

#include "app/datamodule.h"
#include "app/queryobject.h"
#include "store/guards.h"
#include "store/numerictext.h"

namespace documententry {

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

std::optional<Refusal> guard(WorkingLines& w)
{
    return guards::requireOpen({w.kind().headerQuery(), w.lines()}, w.kind().dataGuard);
}

int shownLines(WorkingLines& w)
{
    w.ensureCurrent();
    return w.lines()->rowCount();
}

QString lookupStatement()
{
    return QStringLiteral("SELECT * FROM sp\nwhere txm=?");
}

std::optional<ProductOffer> lookupCode(const DocumentKind& kind, const QString& txm)
{
    QueryObject* sp = DM1->AQsp1;
    sp->clearSql();
    sp->add(QStringLiteral("SELECT * FROM sp"));
    sp->add(QStringLiteral("where txm=?"), txm);
    sp->open();
    if (sp->rowCount() != 1)
        return std::nullopt;
    return offerOf(kind, *sp);
}

ProductOffer offerOf(const DocumentKind& kind, const QueryObject& sp)
{
    return {sp.text(QStringLiteral("txm")),   sp.text(QStringLiteral("ppgg")),
            sp.text(QStringLiteral("dw")),    sp.money(kind.offerPrice),
            sp.money(QStringLiteral("kcjg")), sp.money(QStringLiteral("kcsl"))};
}

QVariantMap lineColumns(const DocumentKind& kind, const ProductOffer& product, Money jg, Money sl)
{
    const Money je = (jg * sl).roundedToCents();
    QVariantMap c{{s(u"txm"), product.txm},
                  {s(u"ppgg"), product.ppgg},
                  {s(u"dw"), product.dw},
                  {s(u"sl"), QVariant::fromValue(sl)},
                  {s(u"jg"), QVariant::fromValue(jg)},
                  {s(u"je"), QVariant::fromValue(je)}};
    if (kind.hasCost()) {
        const Money cbje = (product.cost * sl).roundedToCents();
        c.insert(s(u"cbjg"), QVariant::fromValue(product.cost));
        c.insert(s(u"cbje"), QVariant::fromValue(cbje));
        c.insert(s(u"maoli"), QVariant::fromValue(je - cbje));
    }
    return c;
}

Checked<LineTexts> addLine(WorkingLines& w, const std::optional<ProductOffer>& product, const QString& jg,
                           const QString& sl)
{
    if (auto r = guard(w))
        return *r;
    const Checked<QString> sln = numerictext::checked(sl, s(u"数量"), s(u"sl"));
    if (!sln)
        return sln.refusal();
    const Checked<QString> jgn = numerictext::checked(jg, s(u"单价"), s(u"jg"));
    if (!jgn)
        return jgn.refusal();
    if (!product || product->ppgg.trimmed().isEmpty())
        return Refusal::asNotice(s(u"商品不可为空！"), w.kind().noProductField());
    const Money q = Money::parse(*sln);
    if (q.isZero())
        return Refusal::asNotice(s(u"数量不可为零！"), s(u"sl"));
    w.addLine(lineColumns(w.kind(), *product, Money::parse(*jgn), q));
    return LineTexts{*jgn, *sln};
}

std::optional<Refusal> chooseProduct(WorkingLines& w, const QueryObject& products)
{
    if (!products.isOpen() || products.isEmpty())
        return Refusal::asWarning(s(u"没有商品可选择！"));
    const ProductOffer o = offerOf(w.kind(), products);
    w.addLine(lineColumns(w.kind(), o, o.price, Money::fromInt(1)));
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
    if (w.lines()->rowCount() == 0)
        return Refusal::asWarning(s(u"没有明细可删除！"));
    return std::nullopt;
}

std::optional<Refusal> deleteLine(WorkingLines& w)
{
    if (auto r = checkDeleteLine(w))
        return r;
    w.deleteCurrentLine();
    return std::nullopt;
}

} // namespace documententry
