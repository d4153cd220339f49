#pragma once

#include <QDialog>
#include <QVector>

class QCheckBox;
class QPushButton;

/// Clearing: empties the chosen groups of tables for a fresh start.
class TFqingkong1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFqingkong1(QWidget* parent = nullptr);

    void clearClick();

    /// The five boxes in their order (dbcare::areas()).
    QVector<QCheckBox*> boxes;
    QPushButton* clearButton;
    QPushButton* cancelButton;
};
