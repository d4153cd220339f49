#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The login dialog shown once at start-up. On OK the chosen operator's row is the current row of
/// `AQyhsz1`; cancelling ends the program.
class TFdl1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFdl1(QWidget* parent = nullptr);

    /// False when the operator list could not be read; the program then ends without a message.
    bool loaded() const { return m_loaded; }

    /// "确定": checks the name and the password and closes with OK when they match.
    void okClick();

    QLabel* hintLine;
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QPushButton* okButton;
    QPushButton* cancelButton;

protected:
    /// The window's own close (Alt+F4) is swallowed: only "确定" and "取消" leave the dialog.
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void loadOperators();
    bool m_loaded = false;
};
