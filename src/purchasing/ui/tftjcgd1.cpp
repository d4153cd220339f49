/*
 * Describes the purchase entry screen: fields, labels and hints, the save command, the voucher
 * data, and the dialogs for taking up a held document and changing a line. The generic document
 * screen is built from that description.
 */
#include "purchasing/ui/tftjcgd1.h"

#include "masterdata/ui/documentpickers.h"
#include "printing/entryvoucher.h"
#include "purchasing/purchaseentry.h"
#include "ui/heldpicker.h"
#include "ui/prompt.h"
#include "ui/tfxgmx1.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

DocumentScreenSpec purchaseScreenSpec()
{
    // The money side is a payment to the supplier: the amount payable and the amount paid, in the payment
    // words; the supplier is only picked; lines carry no cost.
    DocumentScreenSpec d;
    d.kind = DocKind::Purchase;
    d.objectName = s(u"TFtjcgd1");
    d.caption = s(u"采购入库单");
    d.partyField = s(u"ghs");
    d.partyLabel = s(u"厂商");
    d.partyButtonHint = s(u"选择厂商");
    // The supplier cannot be typed and is set only by the picker, and entering a price does not by
    // itself add a line.
    d.partyTyped = false;
    d.quantityHint = s(u"采购数量");
    d.priceAddsLine = false;
    d.receivableField = s(u"yfe");
    d.receivableLabel = s(u"应付额");
    d.receivableHint = s(u"应付额＜0：表示应退款");
    d.receivedField = s(u"sfe");
    d.receivedLabel = s(u"实付额");
    d.receivedHint = s(u"正负方向必须跟应付额一致");
    d.voucher = DocumentVoucherKind::Purchase;
    d.save = [](WorkingLines& lines, const documententry::Fields& f, documententry::Command command,
                const QString& operatorName) { return purchaseentry::save(lines, f, command, operatorName); };
    d.voucherData = entryVoucher;
    d.takeUp = [](DocumentScreen& screen) {
        // Taking up a held document runs the purchase picker modally over the screen.
        TFxzcg1 picker(screen, &screen);
        prompt().exec(&picker);
    };
    d.changeLine = [](DocumentScreen& screen) {
        TFxgmx1 editor(screen.workingLines(), &screen);
        // Totals are redrawn only when the line editor is accepted; a cancelled edit leaves them
        // as they were.
        if (prompt().exec(&editor) == QDialog::Accepted)
            screen.showTotals();
    };
    // The base data pickers are added with the supplier party type after the fields above are set.
    addBaseDataPickers(d, PartyType::Supplier);
    return d;
}

TFtjcgd1::TFtjcgd1(QWidget* parent) : DocumentScreen(purchaseScreenSpec(), parent) {}
