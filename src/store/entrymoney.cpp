/*
 * Checks and normalises the money fields of the entry screens before hold, settle and print.
 * normalised runs each money text through numerictext's rule, checkAmounts applies sign and bound
 * rules against the total, and checkHeader and checkPrint chain the guard, field, line and amount
 * checks, stopping at the first refusal. The kind chooses payment or receipt wording through
 * wordsOf, and the functions without a kind use retail.
 */
#include "store/entrymoney.h"

#include "store/numerictext.h"
#include "store/workinglines.h"

namespace entrymoney {

namespace {

// Turns a UTF-16 literal into a QString so the char16_t texts can be joined.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

QString receivableText(const QString& total, const QString& roundingOff)
{
    // While only a minus sign is typed, no arithmetic runs and the total is passed through as
    // shown.
    if (roundingOff.trimmed() == u"-")
        return total;
    // Both texts are read by numerictext::live and the difference is formatted by Money::toTotal;
    // for example, a total of 100.50 less 0.50 gives 100.
    return numerictext::liveText([&] { return numerictext::live(total) - numerictext::live(roundingOff); },
                                 &Money::toTotal);
}

namespace {

/// The words of the money side: money in from a customer ("收款", "应收额", "实收额") or out to a
/// supplier ("付款", "应付额", "实付额").
struct MoneyWords
{
    const char16_t* document;
    const char16_t* due;
    const char16_t* settled;
};

MoneyWords wordsOf(const DocumentKind& kind)
{
    // paysOut alone chooses between the payment and receipt words.
    return kind.paysOut() ? MoneyWords{u"付款", u"应付额", u"实付额"}
                          : MoneyWords{u"收款", u"应收额", u"实收额"};
}

} // namespace

Checked<Fields> normalised(const Fields& f)
{
    return normalised(documentKind(DocKind::Retail), f);
}

Checked<Fields> normalised(const DocumentKind& kind, const Fields& f)
{
    Fields out = f;
    const MoneyWords words = wordsOf(kind);
    // Each entry ties a Fields member to its label and field name. The loop normalises
    // rounding-off, due and settled in that order and refuses the first one that fails.
    const struct
    {
        QString Fields::*text;
        QString label;
        QString field;
    } money[] = {{&Fields::yhe, s(u"抹零额"), s(u"yhe")},
                 {&Fields::due, s(words.due), kind.dueColumn()},
                 {&Fields::settled, s(words.settled), kind.settledColumn()}};
    for (const auto& m : money) {
        const Checked<QString> t = numerictext::checked(f.*m.text, m.label, m.field);
        if (!t)
            return t.refusal();
        out.*m.text = *t;
    }
    return out;
}

std::optional<Refusal> checkAmounts(Money total, Money yhe, Money yse, Money sse, Command command)
{
    return checkAmounts(documentKind(DocKind::Retail), total, yhe, yse, sse, command);
}

std::optional<Refusal> checkAmounts(const DocumentKind& kind, Money total, Money yhe, Money yse, Money sse,
                                    Command command)
{
    const MoneyWords words = wordsOf(kind);
    const QString settledField = kind.settledColumn();
    const auto notice = [](const QString& text, const QString& field) {
        return Refusal::asNotice(text, field);
    };
    const auto doc = [&](const char16_t* rest) { return s(words.document) + s(u"单据，") + s(rest); };
    // With a zero total, only zero rounding-off and zero settled pass. The due amount is not
    // checked.
    if (total.isZero()) {
        if (!yhe.isZero())
            return notice(s(u"总金额为零，抹零额只可为零！"), s(u"yhe"));
        if (!sse.isZero())
            return notice(s(u"总金额为零，") + s(words.settled) + s(u"只可为零！"), settledField);
        return std::nullopt;
    }
    // For a positive total such as 100, rounding-off must lie in 0..100 and settled in 0..due;
    // settled 120 against due 100 is refused, naming the settled field.
    if (total > Money()) {
        if (yhe < Money())
            // Only the retail settle has a blank after the comma in this text.
            return command == Command::Settle && kind.kind == DocKind::Retail
                       ? notice(s(u"收款单据， 抹零额不可为负数！"), s(u"yhe"))
                       : notice(doc(u"抹零额不可为负数！"), s(u"yhe"));
        if (yhe > total)
            return notice(doc(u"抹零额不可大于总金额！"), s(u"yhe"));
        if (sse < Money())
            return notice(doc(words.settled) + s(u"不可为负数！"), settledField);
        if (sse > yse)
            return notice(doc(words.settled) + s(u"不可大于") + s(words.due) + u'！', settledField);
        return std::nullopt;
    }
    // A negative total mirrors these rules: for a total of −50, rounding-off must lie in −50..0
    // and settled between due and 0.
    const auto refund = [&](const QString& rest) { return s(u"退款单据，") + rest; };
    if (yhe > Money())
        return notice(refund(s(u"抹零额不可为正数！")), s(u"yhe"));
    if (yhe < total)
        return notice(refund(s(u"抹零额不可小于总金额！")), s(u"yhe"));
    if (sse > Money())
        return notice(refund(s(words.settled) + s(u"不可为正数！")), settledField);
    if (sse < yse)
        return notice(refund(s(words.settled) + s(u"不可小于") + s(words.due) + u'！'), settledField);
    return std::nullopt;
}

Checked<Fields> checkHeader(WorkingLines& w, const Fields& fields, Command command)
{
    if (auto r = documententry::guard(w))
        return *r;
    const DocumentKind& kind = w.kind();
    const Checked<Fields> n = normalised(kind, fields);
    if (!n)
        return n.refusal();
    Fields f = *n;
    // The handler is checked before the party, so when both are blank the handler is named.
    if (f.jsr.trimmed().isEmpty())
        return Refusal::asNotice(s(u"经办人不可为空！"), s(u"jsr"));
    if (f.party.trimmed().isEmpty())
        return kind.paysOut() ? Refusal::asNotice(s(u"厂商不可为空！"), kind.partyColumn())
                              : Refusal::asNotice(s(u"客户不可为空！"), kind.partyColumn());
    if (documententry::shownLines(w) == 0)
        return Refusal::asNotice(s(u"明细不可为空！"));
    if (auto r = documententry::checkTotals(f))
        return *r;
    // The wholesale settle words its texts as hold and print do.
    const Command wording =
        command == Command::Settle && kind.kind == DocKind::Wholesale ? Command::Hold : command;
    if (auto r = checkAmounts(kind, Money::parse(f.hjje), Money::parse(f.yhe), Money::parse(f.due),
                              Money::parse(f.settled), wording))
        return *r;
    // Trimming happens only after every check passes; the amount checks see the untrimmed texts.
    f.party = f.party.trimmed();
    f.jsr = f.jsr.trimmed();
    f.bz = f.bz.trimmed();
    return f;
}

Checked<Fields> checkPrint(WorkingLines& w, const Fields& fields)
{
    if (auto r = documententry::guard(w))
        return *r;
    // Unlike checkHeader, print checks lines before normalising and skips the handler, party and
    // totals checks.
    if (documententry::shownLines(w) == 0)
        return Refusal::asNotice(s(u"明细不可为空！"));
    const Checked<Fields> n = normalised(w.kind(), fields);
    if (!n)
        return n.refusal();
    const Fields& f = *n;
    if (auto r = checkAmounts(w.kind(), Money::parse(f.hjje), Money::parse(f.yhe), Money::parse(f.due),
                              Money::parse(f.settled), Command::Print))
        return *r;
    return f;
}

} // namespace entrymoney
