#pragma once

#include "masterdata/sheetimport.h"

#include <QDialog>

class ListScreen;
class QLineEdit;
class QPushButton;
class QToolButton;

/// The import dialog "导入...资料": step one shows the mode's template (opened with the desktop's program
/// on request), step two takes the source workbook and imports its first sheet into the mode's table.
/// Whatever the result, the caller's list is listed again and its row count rewritten.
class TFdr1 : public QDialog
{
    Q_OBJECT
public:
    TFdr1(const ImportMode& mode, ListScreen* caller, QWidget* parent = nullptr);

    const ImportMode& mode() const { return m_mode; }

    QLineEdit* Edit1 = nullptr;          ///< the template path (read-only)
    QToolButton* SpeedButton1 = nullptr; ///< "打开模版"
    QLineEdit* Edit2 = nullptr;          ///< the source file
    QToolButton* SpeedButton2 = nullptr; ///< "选择文件"
    QPushButton* importButton = nullptr; ///< "导入"
    QPushButton* cancelButton = nullptr; ///< "取消"

public slots:
    void openTemplate();
    void chooseFile();
    void importFile();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void refreshCaller();
    const ImportMode& m_mode;
    ListScreen* m_caller;
};

/// Runs the import dialog of a mode ("ghs", "kh", "yg", "sp") for a list screen.
void runImportDialog(const QString& keyword, ListScreen& caller);
