#pragma once

#include "ui/childform.h"
#include "ui/conditiondialog.h"
#include "ui/listscreen.h"
#include "ui/screenhost.h"
#include "ui/shell.h"

#include "printing/printfill.h"
#include "store/documentkind.h"
#include "store/refusal.h"

#include <QPointer>
#include <functional>
#include <optional>

class DBGrid;
class DocumentBrowser;
class QLabel;
class QLineEdit;
class QPushButton;

/// What sets one document list apart (sales: retail and wholesale together; purchases): its kind's tables
/// and columns, its names and titles, its posting commands and its browse window.
struct DocumentListDesc
{
    DocKind kind = DocKind::Retail;
    QString listName;      ///< "TFxsgl1"
    QString listTitle;     ///< "销售单据"
    QString dateTitle;     ///< "销售日期"
    QString partyTitle;    ///< "客户"
    QString dueTitle;      ///< "应收额"
    QString settledTitle;  ///< "实收额"
    QString dueTotal;      ///< the status panel's caption: "应收："
    QString settledTotal;  ///< "实收："
    QString queryName;     ///< "TFcxxs1"
    QString browseName;    ///< "TFllxsd1"
    QString browseTitle;   ///< "浏览销售出库单"
    QString browseCaption; ///< "销售出库单"
    QString printSuffix;   ///< "销售单据汇总表"
    DocumentVoucherKind voucher = DocumentVoucherKind::Sales;
    /// The maker's and the remark's column order (the purchase list shows the maker first).
    bool makerBeforeRemark = false;
    /// Movements have no money side: no rounding-off, due, settled or debt columns, fields or red rows.
    bool hasMoney = true;
    /// The total columns (quantity, amount and the money columns) are tinted (purchases, movements).
    bool tintedTotals = false;
    QString printLayout;   ///< the list's print: "TFdycggl1", "TFdyrkgl1"
    QString confirmDelete; ///< the delete question
    QString explanation;   ///< the browse window's `sm` "说明"; empty: none
    std::function<std::optional<Refusal>(const Session& session, const QString& dh)> unaudit;
    std::function<std::optional<Refusal>(const Session& session, const QString& dh)> remove;
    /// Makes the list's own query dialog (TFcxxs1, TFcxcg1); unset: a plain one.
    std::function<ConditionDialog*(QWidget* parent)> makeQueryDialog;
    /// Opens the browse window of the list (or brings the open one forward).
    std::function<DocumentBrowser*()> openBrowser;
};

/// A document list: the headers of one kind's documents with their totals, where documents are browsed,
/// unaudited and deleted. It opens on the documents not yet audited.
class DocumentList : public ListScreen
{
    Q_OBJECT
public:
    explicit DocumentList(const DocumentListDesc& desc, QWidget* parent = nullptr);

    const DocumentListDesc& desc() const { return m_desc; }
    /// The browse window opened by "查单" (nullptr when none is open).
    DocumentBrowser* browser() const { return m_browse; }
    /// Opens the browse window on the current document, or brings it forward and fills it again.
    void browse();
    /// Reads the listed documents again with the list's statement, staying on the current document.
    void refreshRows();

private:
    DocumentListDesc m_desc;
    QPointer<DocumentBrowser> m_browse;
};

/// A list's query dialog "按条件查询".
class DocumentQueryDialog : public ConditionDialog
{
    Q_OBJECT
public:
    DocumentQueryDialog(const DocumentListDesc& desc, QWidget* parent = nullptr);
};

/// A browse window ("浏览销售出库单", "浏览采购入库单"): one listed document with its lines, stepping through
/// the list's rows in the list's order; moving here moves the list's current row.
class DocumentBrowser : public ChildForm
{
    Q_OBJECT
public:
    explicit DocumentBrowser(const DocumentListDesc& desc, QWidget* parent = nullptr);

    /// Fills the fields from the list's current row and selects its lines.
    void fill();
    /// "首单", "前单", "后单", "尾单", "打印": each checks first that the header and line data are open.
    void run(const QString& caption);

    QLineEdit* field(const QString& name) const;
    QLabel* auditLabel() const { return m_audit; }
    QPushButton* button(const QString& caption) const;
    DBGrid* grid() const { return m_grid; }
    /// The status bar's panel i counting from 1 ("合计", quantity in 3, amount in 5).
    QString panelText(int i) const;

protected:
    void formClosing() override;

private:
    void step(const QString& caption);
    void print();
    QueryObject* headers() const;
    QueryObject* lines() const;
    DocumentListDesc m_desc;
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, QPushButton*> m_buttons;
    QLabel* m_audit = nullptr;
    DBGrid* m_grid = nullptr;
    QVector<QLabel*> m_panels;
};
