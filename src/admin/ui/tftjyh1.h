#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

/// The operator dialog. Its mode is the text of `ST1`: "更改我的密码" (the logged-in operator changes the
/// own password), "新增操作员" (stays open for the next operator) and "修改操作员" (the password of the
/// operator chosen in the operators list).
class TFtjyh1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFtjyh1(QWidget* parent = nullptr);

    static QString changeMyPasswordMode() { return QStringLiteral("更改我的密码"); }
    static QString addOperatorMode() { return QStringLiteral("新增操作员"); }
    static QString changeOperatorMode() { return QStringLiteral("修改操作员"); }

    /// Sets the dialog up for the mode "更改我的密码" for the given operator (read-only name).
    void prepareChangeMyPassword(const QString& operatorName);
    /// Sets the dialog up for a new operator: every entry empty, the name editable.
    void prepareAddOperator();
    /// Sets the dialog up for changing the password of the current operator of the operators list.
    void prepareChangeOperator(const QString& operatorName);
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
    void saveNewOperator();
    void saveOperatorPassword();
};
