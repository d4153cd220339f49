#pragma once

#include "ui/childform.h"

class QLineEdit;
class QPushButton;

/// The desk tool "人民币大小写转换": turns an amount in figures into Chinese capitals. The main window
/// shows it as a child window, one at a time.
class TFntoc1 : public ChildForm
{
    Q_OBJECT
public:
    explicit TFntoc1(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr; ///< "金额小写"
    QLineEdit* Edit2 = nullptr; ///< "金额大写", read-only
    QPushButton* convertButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    /// "转换".
    void convert();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void normaliseFigures();
};
