#pragma once

#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QPushButton;

/// "权限设置": choose an operator, tick its permissions among the twelve, and grant them. Granting replaces
/// the operator's permissions; the built-in administrator's cannot be changed. The program reads
/// permissions when it starts, so a grant holds from the next start.
class TFquanxian1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFquanxian1(QWidget* parent = nullptr);

    /// The box of a permission by its caption.
    QCheckBox* box(const QString& permission) const;
    /// The captions of the ticked boxes, in box order.
    QStringList ticked() const;

    QComboBox* operatorList = nullptr;
    QVector<QCheckBox*> boxes;
    QPushButton* allButton = nullptr;
    QPushButton* noneButton = nullptr;
    QPushButton* grantButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    /// Ticks the boxes of the chosen operator's permissions.
    void operatorChosen();
    void tickAll();
    void tickNone();
    /// "授权".
    void grant();
};
