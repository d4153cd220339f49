#include "sales/salesentry.h"

#include "app/datamodule.h"
#include "app/queryobject.h"
#include "printing/rowsource.h"
#include "store/guards.h"
#include "store/numerictext.h"
#include "store/workinglines.h"

namespace salesentry {

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

std::optional<Refusal> guard(WorkingLines& w)
{
    if (auto r = guards::requireOpen({w.kind().headerQuery(), w.lines()}, w.kind().dataGuard))
        return r;
    return std::nullopt;
}

/// The working set selected again if another screen replaced it, and its number of lines.
int shownLines(WorkingLines& w)
{
    w.ensureCurrent();
    return w.lines()->rowCount();
}

} // namespace

QString receivableText(const QString& total, const QString& roundingOff)
{
    if (roundingOff.trimmed() == u"-")
        return total;
    return (numerictext::live(total) - numerictext::live(roundingOff)).toTotal();
}

Checked<Fields> normalised(const Fields& f)
{
    Fields out = f;
    const struct
    {
        QString Fields::*text;
        const char16_t* label;
        const char16_t* field;
    } money[] = {{&Fields::yhe, u"抹零额", u"yhe"},
                 {&Fields::yse, u"应收额", u"yse"},
                 {&Fields::sse, u"实收额", u"sse"}};
    for (const auto& m : money) {
        const Checked<QString> t = numerictext::checked(f.*m.text, s(m.label), s(m.field));
        if (!t)
            return t.refusal();
        out.*m.text = *t;
    }
    return out;
}

std::optional<Refusal> checkAmounts(Money total, Money yhe, Money yse, Money sse, Command command)
{
    const auto notice = [](const char16_t* text, const char16_t* field) {
        return Refusal::asNotice(s(text), s(field));
    };
    if (total.isZero()) {
        if (!yhe.isZero())
            return notice(u"总金额为零，抹零额只可为零！", u"yhe");
        if (!sse.isZero())
            return notice(u"总金额为零，实收额只可为零！", u"sse");
        return std::nullopt;
    }
    if (total > Money()) {
        if (yhe < Money())
            return command == Command::Settle ? notice(u"收款单据， 抹零额不可为负数！", u"yhe")
                                              : notice(u"收款单据，抹零额不可为负数！", u"yhe");
        if (yhe > total)
            return notice(u"收款单据，抹零额不可大于总金额！", u"yhe");
        if (sse < Money())
            return notice(u"收款单据，实收额不可为负数！", u"sse");
        if (sse > yse)
            return notice(u"收款单据，实收额不可大于应收额！", u"sse");
        return std::nullopt;
    }
    if (yhe > Money())
        return notice(u"退款单据，抹零额不可为正数！", u"yhe");
    if (yhe < total)
        return notice(u"退款单据，抹零额不可小于总金额！", u"yhe");
    if (sse > Money())
        return notice(u"退款单据，实收额不可为正数！", u"sse");
    if (sse < yse)
        return notice(u"退款单据，实收额不可小于应收额！", u"sse");
    return std::nullopt;
}

Checked<SalesHeader> checkSave(WorkingLines& w, const Fields& fields, Command command, const QString& zhidan)
{
    if (auto r = guard(w))
        return *r;
    const Checked<Fields> n = normalised(fields);
    if (!n)
        return n.refusal();
    const Fields& f = *n;
    if (f.jsr.trimmed().isEmpty())
        return Refusal::asNotice(s(u"经办人不可为空！"), s(u"jsr"));
    if (f.kh.trimmed().isEmpty())
        return Refusal::asNotice(s(u"客户不可为空！"), s(u"kh"));
    if (shownLines(w) == 0)
        return Refusal::asNotice(s(u"明细不可为空！"));
    SalesHeader h{f.dh,
                  f.rq,
                  f.kh.trimmed(),
                  f.jsr.trimmed(),
                  f.bz.trimmed(),
                  zhidan,
                  Money::parse(f.hjsl),
                  Money::parse(f.hjje),
                  Money::parse(f.yhe),
                  Money::parse(f.yse),
                  Money::parse(f.sse)};
    // Only the retail settle has a blank after the comma in one text; the wholesale settle words it as
    // hold and print do.
    const Command wording =
        command == Command::Settle && w.kind().kind == DocKind::Wholesale ? Command::Hold : command;
    if (auto r = checkAmounts(h.hjje, h.yhe, h.yse, h.sse, wording))
        return *r;
    return h;
}

Checked<DocumentVoucherData> voucher(WorkingLines& w, const Fields& fields)
{
    if (auto r = guard(w))
        return *r;
    if (shownLines(w) == 0)
        return Refusal::asNotice(s(u"明细不可为空！"));
    const Checked<Fields> n = normalised(fields);
    if (!n)
        return n.refusal();
    const Fields& f = *n;
    if (auto r = checkAmounts(Money::parse(f.hjje), Money::parse(f.yhe), Money::parse(f.yse),
                              Money::parse(f.sse), Command::Print))
        return *r;
    DocumentVoucherData d;
    d.date = f.rq.toString(QStringLiteral("yyyy-MM-dd"));
    d.number = f.dh;
    d.party = f.kh;
    d.handler = f.jsr;
    d.remark = f.bz;
    d.totalQuantity = f.hjsl;
    d.totalAmount = f.hjje;
    d.receivable = f.yse;
    d.received = f.sse;
    d.lines = std::make_shared<QueryRows>(w.lines());
    return d;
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
        return Refusal::asNotice(s(u"商品不可为空！"), s(u"ppgg"));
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

} // namespace salesentry
