#pragma once

#include <QDialog>

class QPushButton;

/// Compaction: rebuilds the database file smaller, replacing it only once the rebuild succeeded.
class TFyasuo1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFyasuo1(QWidget* parent = nullptr);

    void compactClick();

    QPushButton* compactButton;
    QPushButton* cancelButton;
};
