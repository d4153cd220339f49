#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

/// The desk tool "人民币大小写转换": turns an amount in figures into Chinese capitals. The main window
/// shows it as a child window, one at a time.
class TFntoc1 : public QWidget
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
    /// "取消" and Escape: closes the tool (its child window frame when it has one).
    void closeTool();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void normaliseFigures();
};
