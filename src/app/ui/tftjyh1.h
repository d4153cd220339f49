#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

/// The operator dialog. Its mode is the text of `ST1`; this file serves the mode "更改我的密码", in which
/// the logged-in operator changes the own password. The operator screens add their modes to saveClick().
class TFtjyh1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFtjyh1(QWidget* parent = nullptr);

    static QString changeMyPasswordMode() { return QStringLiteral("更改我的密码"); }

    /// Sets the dialog up for the mode "更改我的密码" for the given operator (read-only name).
    void prepareChangeMyPassword(const QString& operatorName);
    QString mode() const;

    /// "保存" in the dialog's mode.
    void saveClick();

    QLabel* ST1;
    QLabel* ST3;
    QLabel* ST4;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* saveButton;
    QPushButton* closeButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void saveMyPassword();
};
