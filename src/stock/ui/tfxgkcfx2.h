#pragma once

#include <QDialog>

class NumericEdit;
class QLineEdit;
class QPushButton;
class QueryObject;
class StockTotalsView;

/// The unit conversion "同一商品不同单位换算": moves stock from the row it was opened for to a row of the
/// product kept in another unit, base target units for each unit converted. The stock detail screen's
/// totals then show the target rows, which its list now holds.
class TFxgkcfx2 : public QDialog
{
    Q_OBJECT
public:
    explicit TFxgkcfx2(QWidget* parent = nullptr);

    /// Fills "当前商品" from the current row of q (the stock detail's list).
    void setCurrent(const QueryObject& q);
    /// The screen whose totals a conversion writes.
    void setTotalsView(StockTotalsView* view) { m_view = view; }

    // "当前商品"
    QLineEdit* Edit1 = nullptr; ///< "编　　码"
    QLineEdit* Edit2 = nullptr; ///< "商品名称"
    QLineEdit* Edit3 = nullptr; ///< "计量单位"
    QLineEdit* Edit4 = nullptr; ///< "库存数量"
    // "换算商品"
    QLineEdit* Edit5 = nullptr;           ///< "编　　码": typed, or filled by the chooser
    QLineEdit* Edit6 = nullptr;           ///< "商品名称"
    QLineEdit* Edit7 = nullptr;           ///< "计量单位"
    NumericEdit* Edit8 = nullptr;         ///< "换算基数"
    NumericEdit* Edit9 = nullptr;         ///< "换算数量"
    QLineEdit* Edit10 = nullptr;          ///< "完成总量"
    QPushButton* chooseButton = nullptr;  ///< "选择商品"
    QPushButton* convertButton = nullptr; ///< "确定换算"
    QPushButton* cancelButton = nullptr;  ///< "取消"

public slots:
    /// "确定换算".
    void convert();
    /// "选择商品" (also a double click on the target code): the stock product chooser in mode "kchs".
    void chooseTarget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void lookUpTarget(const QString& code);
    void recompute();
    qint64 m_sourceId = 0;
    StockTotalsView* m_view = nullptr;
};
