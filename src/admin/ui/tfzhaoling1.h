#pragma once

#include "ui/childform.h"

class NumericEdit;
class QLineEdit;
class QPushButton;

/// The change calculator "计算零钱": the amount due and the amount tendered give the change, worked out in
/// the money type at every keystroke. Nothing is stored.
class TFzhaoling1 : public ChildForm
{
    Q_OBJECT
public:
    explicit TFzhaoling1(QWidget* parent = nullptr);

    NumericEdit* Edit1 = nullptr; ///< "应付/应收"
    NumericEdit* Edit2 = nullptr; ///< "实付/实收"
    QLineEdit* Edit3 = nullptr;   ///< "找零金额"
    QPushButton* closeButton = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void recompute();
};
