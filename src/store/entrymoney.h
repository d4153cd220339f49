#pragma once

#include "db/money.h"
#include "store/documententry.h"
#include "store/documentkind.h"
#include "store/refusal.h"

#include <QString>
#include <optional>

class WorkingLines;

/// The money side the retail, wholesale and purchase entry screens share: rounding-off, the amount due and
/// the amount settled, and the checks before hold, settle and print. Money comes in from a customer
/// ("应收额", "实收额") or goes out to a supplier ("应付额", "实付额"); each answers with a value or the
/// refusal the screen shows (message, field to focus, notice or warning).
namespace entrymoney {

using Fields = documententry::Fields;
using Command = documententry::Command;

/// The receivable after the total or the rounding-off changed: total − rounding-off in the total form
/// (the received amount then follows it). While the rounding-off is only "-" the receivable is the
/// total as shown; texts not yet numbers count as 0. "数值超出范围！" when a text or the receivable is
/// beyond the bound (the settle then refuses with it).
QString receivableText(const QString& total, const QString& roundingOff);

/// The money fields normalised as a command starts: each rounding-off, receivable and received text by
/// the numeric field rule; one that is still not a number is refused, naming it ("抹零额不是有效的数值！").
Checked<Fields> normalised(const Fields& f);
/// The same with the kind's names: "应付额不是有效的数值！" and "实付额…" on a purchase screen.
Checked<Fields> normalised(const DocumentKind& kind, const Fields& f);

/// The sign and bound checks of rounding-off and received against the total, in the screen's order. A
/// receipt document (total > 0) needs 0 ≤ rounding-off ≤ total and 0 ≤ received ≤ receivable, a refund
/// document (total < 0) total ≤ rounding-off ≤ 0 and receivable ≤ received ≤ 0, a total of 0 both 0.
std::optional<Refusal> checkAmounts(Money total, Money roundingOff, Money receivable, Money received,
                                    Command command);
/// The same rule in the kind's words: a purchase is a payment document ("付款单据") with the amount payable
/// and the amount paid ("应付额", "实付额").
std::optional<Refusal> checkAmounts(const DocumentKind& kind, Money total, Money roundingOff, Money due,
                                    Money settled, Command command);

/// Every check before hold or settle, in order: the data-open guard, the money fields normalised, handler,
/// party ("客户不可为空！" or "厂商不可为空！"), lines, the amounts. The answer is the fields as they are
/// written (normalised, party, handler and remark trimmed).
Checked<Fields> checkHeader(WorkingLines& lines, const Fields& f, Command command);

/// The print checks: the data-open guard, lines, the money fields normalised, the amounts. The answer is
/// the fields normalised.
Checked<Fields> checkPrint(WorkingLines& lines, const Fields& f);

} // namespace entrymoney
