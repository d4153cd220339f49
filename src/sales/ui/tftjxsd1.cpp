#include "sales/ui/tftjxsd1.h"

#include "sales/salesposting.h"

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
    d.partyType = PartyType::Customer;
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
    d.save = [](WorkingLines& lines, const salesentry::Fields& f, salesentry::Command command,
                const QString& operatorName) -> std::optional<Refusal> {
        const Checked<SalesHeader> h = salesentry::checkSave(lines, f, command, operatorName);
        if (!h)
            return h.refusal();
        return command == salesentry::Command::Settle ? salesposting::settle(lines, *h)
                                                      : salesposting::hold(lines, *h);
    };
    d.voucherData = [](WorkingLines& lines, const salesentry::Fields& f) {
        return salesentry::voucher(lines, f);
    };
    return d;
}

TFtjxsd1::TFtjxsd1(QWidget* parent) : DocumentScreen(retailScreenSpec(), parent) {}
