#pragma once

#include "masterdata/productrules.h"

#include <QDialog>

class NumericEdit;
class QLineEdit;
class QPushButton;
class QueryObject;

/// The product dialog "新增商品资料" / "修改商品资料": a product's data and opening stock. Adding stores
/// each product and stays open for the next; changing writes the list's current row and closes.
class TFtjsp1 : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    explicit TFtjsp1(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    /// The hidden mode text `ST1`: "新增" or "修改".
    QString ST1() const;

    /// Fills the fields from the current row of q (the name before the code, so the stored code wins
    /// over the one proposed from the name).
    void fillFrom(const QueryObject& q);
    /// The fields as they stand.
    ProductEntry entry() const;

    QLineEdit* lb = nullptr; ///< read-only, filled by choosing
    QLineEdit* ppgg = nullptr;
    QLineEdit* txm = nullptr;
    QLineEdit* dw = nullptr; ///< read-only, filled by choosing
    NumericEdit* jj = nullptr;
    NumericEdit* xjpf = nullptr;
    NumericEdit* xjls = nullptr;
    NumericEdit* slt = nullptr;
    NumericEdit* jet = nullptr;
    NumericEdit* kcsl = nullptr;
    NumericEdit* kcjg = nullptr;
    QLineEdit* ms = nullptr;
    QLineEdit* bz = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* chooseCategoryButton = nullptr;
    QPushButton* chooseUnitButton = nullptr;

public slots:
    /// "保存".
    void save();
    /// "选择商品类别": the category picker writes into `lb`.
    void chooseCategory();
    /// "选择计量单位": the unit picker writes into `dw`.
    void chooseUnit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<NumericEdit*> numberFields() const;
    QList<QWidget*> enterOrder() const;
    Mode m_mode;
};

/// Opens the product dialog to add products (the product list's and the product picker's "新增"). New
/// products are appended to the list shown through `AQsp1`.
void openNewProductDialog(QWidget* parent);
