/*
 * Describes the stock movement document as a DocumentScreenSpec and builds TFtjrkd1 from it. The
 * shared DocumentScreen does the entry; saving and the voucher are passed to movemententry, and
 * the hooks below open the held-document picker, the line editor and the reasons list.
 */
#include "stock/ui/tftjrkd1.h"

#include "masterdata/ui/codelist.h"
#include "masterdata/ui/documentpickers.h"
#include "stock/movemententry.h"
#include "ui/heldpicker.h"
#include "ui/prompt.h"
#include "ui/tfxgmx1.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

DocumentScreenSpec movementScreenSpec()
{
    // A reason from the reasons list where the others have a party, signed quantities at the stock unit
    // price, no money side; Enter in the remark goes back to the code instead of settling.
    DocumentScreenSpec d;
    d.kind = DocKind::Movement;
    d.objectName = s(u"TFtjrkd1");
    d.caption = s(u"库存异动单");
    d.partyField = s(u"lx");
    d.partyLabel = s(u"异动原因");
    d.partyButtonHint = s(u"选择异动原因");
    // The reason is not typed; it comes from the reasons list opened by pickParty.
    d.partyTyped = false;
    d.quantityHint = s(u"异动数量");
    d.priceAddsLine = false;
    d.hasMoney = false;
    d.explanation = s(u"数量＞0：入库　数量＜0：出库");
    d.remarkSettles = false;
    d.remarkCarriesOver = false;
    d.voucher = DocumentVoucherKind::Movement;
    d.save = [](WorkingLines& lines, const documententry::Fields& f, documententry::Command command,
                const QString& operatorName) { return movemententry::save(lines, f, command, operatorName); };
    d.voucherData = [](WorkingLines& lines, const documententry::Fields& f) {
        return movemententry::voucher(lines, f);
    };
    d.takeUp = [](DocumentScreen& screen) {
        // Taking up a held movement opens the TFxzrk1 picker over this screen.
        TFxzrk1 picker(screen, &screen);
        prompt().exec(&picker);
    };
    d.changeLine = [](DocumentScreen& screen) {
        // The editor changes the working lines in place; the totals are redrawn only when it is
        // accepted.
        TFxgmx2 editor(screen.workingLines(), &screen);
        if (prompt().exec(&editor) == QDialog::Accepted)
            screen.showTotals();
    };
    d.pickParty = [](DocumentScreen& screen) {
        // The chosen reason is written into the screen's party field.
        openCodeListPicker(CodeList::Reasons, ChoiceTarget::field(screen.party), &screen);
    };
    // The base-data pickers are added for employees.
    addBaseDataPickers(d, PartyType::Employee);
    return d;
}

TFtjrkd1::TFtjrkd1(QWidget* parent) : DocumentScreen(movementScreenSpec(), parent) {}
