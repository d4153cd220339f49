#pragma once

#include "printing/printfill.h"
#include "store/documententry.h"
#include "store/documentkind.h"
#include "store/helddocuments.h"
#include "store/partypicktarget.h"
#include "store/productpicktarget.h"
#include "store/refusal.h"
#include "store/workinglines.h"
#include "ui/childform.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DBGrid;
class DocumentScreen;
class NumericEdit;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

/// What sets one document entry screen apart from the others (retail, wholesale, purchase, movement).
/// The screen itself is one piece of code: the header and line fields, the grid of the working set, the
/// money fields, the buttons and hot keys, the Enter chain and the pickers.
struct DocumentScreenSpec
{
    DocKind kind = DocKind::Retail;
    QString objectName; ///< "TFtjxsd1"
    QString caption;    ///< the caption label `Label1`, "零售出库单"

    /// The party field: customer `kh` (sales), supplier `ghs` (purchase) or the reason `lx` (movement). The
    /// party picker writes a customer only into `kh` and a supplier only into `ghs`.
    QString partyField;      ///< "kh"
    QString partyLabel;      ///< "客户"
    QString partyHint;       ///< the field's hint
    QString partyButtonHint; ///< "选择客户"
    bool partyTyped = false; ///< typed or picked; otherwise filled only by the picker
    QString quantityHint;    ///< "销售数量"
    QString receivableField; ///< "yse"
    QString receivableLabel; ///< "应收额"
    QString receivableHint;  ///< "应收额＜0：表示应退款"
    QString receivedField;   ///< "sse"
    QString receivedLabel;   ///< "实收额"
    QString receivedHint;    ///< empty on the retail screen
    /// A movement has no money side: no rounding-off, amount due or settled.
    bool hasMoney = true;
    /// The read-only explanation beside the lines (`sm`); empty: none.
    QString explanation;
    /// Enter in the price adds the line (sales) or moves to the quantity, where Enter adds it (purchases,
    /// movements).
    bool priceAddsLine = true;
    /// Enter in the remark settles (sales, purchases) or goes back to the code (movements).
    bool remarkSettles = true;
    /// After a new document is saved the remark stays for the next one (or is cleared).
    bool remarkCarriesOver = true;
    DocumentVoucherKind voucher = DocumentVoucherKind::Sales;

    /// Hold or settle after the checks: the refusal that stopped it, or nothing when the document was
    /// written (the screen then moves on to the next document).
    std::function<std::optional<Refusal>(WorkingLines&, const documententry::Fields&, documententry::Command,
                                         const QString& operatorName)>
        save;
    /// The print checks and the voucher's data.
    std::function<Checked<DocumentVoucherData>(WorkingLines&, const documententry::Fields&)> voucherData;
    /// "取单-F6" and "修改明细-F12" (after its own checks); empty: the key does nothing yet.
    std::function<void(DocumentScreen&)> takeUp;
    std::function<void(DocumentScreen&)> changeLine;
    /// The pickers ("选择经办人", "选择客户" or the movement's reasons, "选择商品"): the product picker opens
    /// on the rows of a code several products share when one is given, and closes with the screen.
    std::function<void(DocumentScreen&)> pickHandler;
    std::function<void(DocumentScreen&)> pickParty;
    std::function<void(DocumentScreen&, const QString& sharedCode)> pickProduct;
    std::function<void()> closeProductPicker;
};

/// A document entry screen built from its description. It keeps its document's lines as a working set
/// (new lines are stored at once as pending adds) and writes the header on hold or settle.
class DocumentScreen : public ChildForm, public PartyPickTarget, public ProductPickTarget
{
    Q_OBJECT
public:
    explicit DocumentScreen(DocumentScreenSpec spec, QWidget* parent = nullptr);

    const DocumentScreenSpec& spec() const { return m_spec; }
    WorkingLines& workingLines() { return *m_lines; }

    // Fields, named as the screen names them.
    QLineEdit* dh = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QLineEdit* jsr = nullptr;
    QLineEdit* party = nullptr; ///< `kh`, `ghs` or `lx`
    QLineEdit* txm = nullptr;
    QLineEdit* ppgg = nullptr;
    NumericEdit* jg = nullptr;
    NumericEdit* sl = nullptr;
    QLineEdit* kcsl = nullptr; ///< purple stock display
    QLineEdit* dw = nullptr;   ///< hidden
    QLineEdit* cbjg = nullptr; ///< hidden
    NumericEdit* yhe = nullptr;
    NumericEdit* receivable = nullptr; ///< `yse` / `yfe`
    NumericEdit* received = nullptr;   ///< `sse` / `sfe`
    QLineEdit* bz = nullptr;
    QLineEdit* sm = nullptr; ///< the explanation; only where the description has one
    QLineEdit* hjsl = nullptr;
    QLineEdit* hjje = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* ztbj = nullptr;
    QLabel* shbj = nullptr;
    DBGrid* grid = nullptr;
    QPushButton* BB1 = nullptr;          ///< 开单-F5
    QPushButton* BB2 = nullptr;          ///< 取单-F6
    QPushButton* BB3 = nullptr;          ///< 打印-F7
    QPushButton* BB4 = nullptr;          ///< 结单-F8
    QPushButton* BB5 = nullptr;          ///< 挂单-F9
    QPushButton* BB6 = nullptr;          ///< 关闭-ESC
    QPushButton* SB1 = nullptr;          ///< F10 新增明细
    QPushButton* SB2 = nullptr;          ///< F11 删除明细
    QPushButton* SB3 = nullptr;          ///< F12 修改明细
    QPushButton* SpeedButton1 = nullptr; ///< 选择经办人
    QPushButton* SpeedButton2 = nullptr; ///< 选择客户 / 厂商 / 异动原因
    QPushButton* SpeedButton3 = nullptr; ///< 选择商品
    QAction* deleteLineAction = nullptr; ///< the grid's pop-up "删除明细"

    /// The fields the rules read, as shown.
    documententry::Fields fields() const;

    // PartyPickTarget
    void setCustomerField(const QString& name) override;
    void setSupplierField(const QString& name) override;
    void setHandlerField(const QString& name) override;
    void setRemarkField(const QString& text) override;
    // ProductPickTarget
    WorkingLines& pickedLines() override { return *m_lines; }
    void productPicked() override { showTotals(); }

public slots:
    void newDocument(); ///< F5
    void takeUp();      ///< F6
    void print();       ///< F7
    void settle();      ///< F8
    void hold();        ///< F9
    void addLine();     ///< F10, Enter in the quantity (and on the sales screens in the price)
    void deleteLine();  ///< F11, pop-up
    void changeLine();  ///< F12, double-click
    void pickHandler(); ///< 选择经办人
    void pickParty();   ///< 选择客户
    void pickProduct(); ///< 选择商品
    /// Sums the shown lines into `hjsl` and `hjje` (the money fields follow).
    void showTotals();

public:
    /// Shows a document taken up from the held-document picker (its working set already holds the
    /// document's saved lines): the change state's labels, the stored header, then the totals of the lines
    /// as loaded, so a total that no longer matches them moves the money fields as a change of total does.
    void showTakenUp(const helddocuments::TakenUp& t);

protected:
    void formClosing() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectFields();
    void startDocument();
    void afterSave(WorkingLines::State stateBefore);
    void save(documententry::Command command);
    void lookUp(const QString& code);
    void normaliseNumbers();
    /// Shows a refusal and focuses its field; a guard closes the screen. Returns false (for chaining).
    void refuse(const Refusal& r);
    QWidget* fieldNamed(const QString& name) const;
    void setTitles();

    DocumentScreenSpec m_spec;
    std::unique_ptr<WorkingLines> m_lines;
    std::optional<documententry::ProductOffer> m_offer;
    /// The code in the code field when several products share it: the picker opens on their rows.
    QString m_sharedCode;
};
