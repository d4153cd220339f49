#pragma once

#include <QDialog>

class NumericEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class WorkingLines;

/// The line editor "修改零售明细" / "修改批发明细" / "修改采购明细": the current line of an entry screen's
/// working set, its price and quantity changed and its amount following as typed (a movement's editor
/// TFxgmx2 changes the quantity only). "保存" writes the line
/// at once and closes (accepted); the screen then shows its totals again.
class TFxgmx1 : public QDialog
{
    Q_OBJECT
public:
    /// Opens on the working set's current line, in the mode of its kind.
    explicit TFxgmx1(WorkingLines& lines, QWidget* parent = nullptr);

    /// The hidden marker: "xsmx", "pfmx", "cgmx" or "rkmx".
    QString marker() const { return m_marker; }

    QLineEdit* txm = nullptr;
    QLineEdit* ppgg = nullptr;
    QLineEdit* dw = nullptr;
    NumericEdit* jg = nullptr;
    NumericEdit* sl = nullptr;
    QLineEdit* je = nullptr;
    QLabel* note = nullptr; ///< "数量＜0：退货" / "数量＜0：出库"
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    /// "保存".
    void save();

private:
    WorkingLines& m_lines;
    QString m_marker;
};

/// The movement line editor "修改异动明细": the quantity alone changes, the price stays read-only.
class TFxgmx2 : public TFxgmx1
{
    Q_OBJECT
public:
    explicit TFxgmx2(WorkingLines& lines, QWidget* parent = nullptr);
};
