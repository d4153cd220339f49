/*
 * Builds the descriptions of the retail and wholesale document screens. The retail spec holds the
 * party, receivable and received fields, their labels and hints, and four callbacks. Save runs
 * salesentry::checkSave and then settles or holds through salesposting. The others build the
 * voucher data, open the held-document picker and open the line editor. The wholesale spec copies
 * the retail one and changes only its kind, names, caption, party typing and received hint, so
 * both screens share every callback and picker.
 */
#include "sales/ui/tftjxsd1.h"

#include "masterdata/ui/documentpickers.h"
#include "sales/salesentry.h"
#include "sales/salesposting.h"
#include "ui/heldpicker.h"
#include "ui/prompt.h"
#include "ui/tfxgmx1.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

DocumentScreenSpec retailScreenSpec()
{
    DocumentScreenSpec d;
    d.kind = DocKind::Retail;
    d.objectName = s(u"TFtjxsd1");
    d.caption = s(u"零售出库单");
    d.partyField = s(u"kh");
    d.partyLabel = s(u"客户");
    d.partyHint = s(u"直接录入客户，不进入客户资料表");
    d.partyButtonHint = s(u"选择客户");
    d.partyTyped = true;
    d.quantityHint = s(u"销售数量");
    d.receivableField = s(u"yse");
    d.receivableLabel = s(u"应收额");
    d.receivableHint = s(u"应收额＜0：表示应退款");
    d.receivedField = s(u"sse");
    d.receivedLabel = s(u"实收额");
    d.voucher = DocumentVoucherKind::Sales;
    // A refusal from the checks is returned before anything is written. Settle goes to
    // salesposting::settle, and any other command to hold.
    d.save = [](WorkingLines& lines, const documententry::Fields& f, documententry::Command command,
                const QString& operatorName) -> std::optional<Refusal> {
        const Checked<SalesHeader> h = salesentry::checkSave(lines, f, command, operatorName);
        if (!h)
            return h.refusal();
        return command == documententry::Command::Settle ? salesposting::settle(lines, *h)
                                                         : salesposting::hold(lines, *h);
    };
    d.voucherData = [](WorkingLines& lines, const documententry::Fields& f) {
        return salesentry::voucher(lines, f);
    };
    // The picker runs modally on the screen and loads the chosen held document into the screen
    // itself; nothing is done with its result here.
    d.takeUp = [](DocumentScreen& screen) {
        TFxzxs1 picker(screen, &screen);
        prompt().exec(&picker);
    };
    // Totals are redrawn only when the editor is accepted; a cancelled edit leaves the shown
    // totals as they were.
    d.changeLine = [](DocumentScreen& screen) {
        TFxgmx1 editor(screen.workingLines(), &screen);
        if (prompt().exec(&editor) == QDialog::Accepted)
            screen.showTotals();
    };
    // Added last, on the finished retail spec, so the wholesale spec gets the same customer
    // pickers through its copy.
    addBaseDataPickers(d, PartyType::Customer);
    return d;
}

TFtjxsd1::TFtjxsd1(QWidget* parent) : DocumentScreen(retailScreenSpec(), parent) {}

DocumentScreenSpec wholesaleScreenSpec()
{
    // The retail screen's description with the wholesale differences: its kind (numbers "PFD", the
    // wholesale price, the pickers' marker "tjpf", the receipts' remark), a customer that can only be
    // picked (with the address and telephone into the remark), and the hint on the amount received.
    DocumentScreenSpec d = retailScreenSpec();
    d.kind = DocKind::Wholesale;
    d.objectName = s(u"TFtjpfd1");
    d.caption = s(u"批发出库单");
    // The customer can no longer be typed, so the hint about typing a customer is dropped with it.
    d.partyHint.clear();
    d.partyTyped = false;
    d.receivedHint = s(u"正负方向必须跟应收额一致");
    return d;
}

TFtjpfd1::TFtjpfd1(QWidget* parent) : DocumentScreen(wholesaleScreenSpec(), parent) {}
