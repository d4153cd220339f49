#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

/// Backup: copies the whole database to a backup file (proposed: "数据备份库/KLVyyyymmdd.bak").
class TFbeifen1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFbeifen1(QWidget* parent = nullptr);

    void browseClick();
    void backupClick();

    QLineEdit* Edit1;
    QPushButton* browseButton;
    QPushButton* backupButton;
    QPushButton* cancelButton;
};
