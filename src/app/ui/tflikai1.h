#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

/// The lock screen: the program stays covered until the logged-in operator types the password again.
/// It returns Accepted when unlocked; Rejected ("取消") means the program is to end at once.
class TFlikai1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFlikai1(const QString& operatorName, QWidget* parent = nullptr);

    /// "解锁": unlocks when the password matches the operator's stored one.
    void unlockClick();

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* unlockButton;
    QPushButton* cancelButton;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
};
