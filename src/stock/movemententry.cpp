/*
 * Checks a movement entry before saving and fills its voucher. checkSave runs the checks in a
 * fixed order and builds the MovementHeader from the fields. save uses that header to settle or
 * hold through movementposting. voucher checks only the guard and the lines, then fills the
 * voucher with the money fields emptied.
 */
#include "stock/movemententry.h"

#include "printing/entryvoucher.h"
#include "store/workinglines.h"

namespace movemententry {

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

// The movement reason is taken from the party field, so its refusal moves the focus to lx.
Checked<MovementHeader> checkSave(WorkingLines& w, const documententry::Fields& f, const QString& zhidan)
{
    if (auto r = documententry::guard(w))
        return *r;
    if (f.jsr.trimmed().isEmpty())
        return Refusal::asNotice(s(u"经办人不可为空！"), s(u"jsr"));
    if (f.party.trimmed().isEmpty())
        return Refusal::asNotice(s(u"异动原因不可为空！"), s(u"lx"));
    if (documententry::shownLines(w) == 0)
        return Refusal::asNotice(s(u"明细不可为空！"));
    if (auto r = documententry::checkTotals(f))
        return *r;
    // The totals are parsed only after checkTotals has accepted the fields.
    return MovementHeader{f.dh,           f.rq,   f.party.trimmed(),    f.jsr.trimmed(),
                          f.bz.trimmed(), zhidan, Money::parse(f.hjsl), Money::parse(f.hjje)};
}

std::optional<Refusal> save(WorkingLines& w, const documententry::Fields& f, documententry::Command command,
                            const QString& zhidan)
{
    // Any refusal stops the save before movementposting is reached. Settle posts the lines; any
    // other command holds them.
    const Checked<MovementHeader> h = checkSave(w, f, zhidan);
    if (!h)
        return h.refusal();
    return command == documententry::Command::Settle ? movementposting::settle(w, *h)
                                                     : movementposting::hold(w, *h);
}

Checked<DocumentVoucherData> voucher(WorkingLines& w, const documententry::Fields& f)
{
    if (auto r = documententry::guard(w))
        return *r;
    if (documententry::shownLines(w) == 0)
        return Refusal::asNotice(s(u"明细不可为空！"));
    // A movement has no money side: its voucher shows no receivable, whatever the fields hold there.
    documententry::Fields noMoney = f;
    noMoney.due.clear();
    noMoney.settled.clear();
    return voucherData(w, noMoney);
}

} // namespace movemententry
