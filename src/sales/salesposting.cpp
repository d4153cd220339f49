/*
 * Maps sales headers and lines onto the shared document posting. Retail and wholesale documents
 * are both handled here, and where only a number is given, the kind is found from that number.
 */
#include "sales/salesposting.h"

#include "store/documentposting.h"
#include "store/session.h"
#include "store/workinglines.h"

namespace salesposting {

namespace {

documentposting::Header header(const SalesHeader& h)
{
    // The customer, receivable and received amounts fill the shared header's party, due and
    // settled slots, in that order.
    return {h.dh, h.rq, h.kh, h.jsr, h.bz, h.zhidan, h.hjsl, h.hjje, h.yhe, h.yse, h.sse};
}

} // namespace

// The refusal texts are forwarded from the shared posting, so screens compare against the same
// strings it returns.
QString documentGone()
{
    return documentposting::documentGone();
}

QString documentAudited()
{
    return documentposting::documentAudited();
}

QString numberTaken()
{
    return documentposting::numberTaken();
}

QString alreadyUnaudited()
{
    return documentposting::alreadyUnaudited();
}

std::optional<Refusal> settle(WorkingLines& lines, const SalesHeader& h)
{
    // True writes the document audited and posts it; hold below passes false.
    return documentposting::save(lines, header(h), true);
}

std::optional<Refusal> hold(WorkingLines& lines, const SalesHeader& h)
{
    return documentposting::save(lines, header(h), false);
}

QVector<SalesLine> linesOf(Connection& c, const QString& dh, const QString& markCondition)
{
    QVector<SalesLine> out;
    for (const documentposting::Line& l :
         documentposting::linesOf(c, documentposting::salesKindOf(dh), dh, markCondition))
        out.append({l.product, l.sl, l.jg, l.je, l.cbjg, l.cbje, l.maoli});
    return out;
}

void post(const DocumentKind& kind, const SalesHeader& h, const QVector<SalesLine>& lines, StockBook& stock)
{
    QVector<documentposting::Line> out;
    for (const SalesLine& l : lines)
        out.append({l.product, l.sl, l.jg, l.je, l.cbjg, l.cbje, l.maoli});
    documentposting::post(kind, header(h), out, stock);
}

std::optional<Refusal> unaudit(const Session& session, const QString& dh)
{
    // Unaudit and remove also find the kind from the number, which keeps the caller from having to
    // know whether a document is retail or wholesale.
    return documentposting::unaudit(session.db(), documentposting::salesKindOf(dh), dh);
}

std::optional<Refusal> remove(const Session& session, const QString& dh)
{
    return documentposting::remove(session.db(), documentposting::salesKindOf(dh), dh);
}

} // namespace salesposting
