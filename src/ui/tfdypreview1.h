#pragma once

#include "printing/pagemodel.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;
class QScrollArea;
class QToolButton;
class PrintLayout;

/// The print preview "打印预览": shows the pages of one print, pages through them, zooms, sets up the
/// printer, prints and saves the pages as a PDF file. Opened modally and maximised; discarded on close.
class TFdyPreview1 : public QDialog
{
    Q_OBJECT
public:
    enum class Zoom { WholePage, PageWidth, Actual, Half };

    explicit TFdyPreview1(PrintDocument doc, QWidget* parent = nullptr);
    ~TFdyPreview1() override;

    const PrintDocument& document() const { return m_doc; }
    int currentPage() const { return m_page; } ///< 1-based
    int pageCount() const { return int(m_doc.pages.size()); }
    /// The status bar's page panel: " 第 n 页 共 m 页".
    QString statusText() const;
    Zoom zoom() const { return m_zoom; }
    /// Device pixels per millimetre of paper at the current zoom.
    qreal pixelsPerMm() const;

    QAction* action(const QString& text) const; ///< a tool bar or zoom menu entry by its text
    QMenu* zoomMenu() const { return m_zoomMenu; }
    QMenu* contextMenu() const { return m_contextMenu; }

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void setZoom(Zoom z);
    /// "设置": the printer set-up dialog, or the missing-printer warning.
    void setupPrinter();
    /// "打印": sends every page to the printer set up (the default printer until set up otherwise).
    void printPages();
    /// "导出PDF": asks for a file name and writes the pages into it.
    void exportPdf();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void showPage(int n);
    void relayout();
    bool ensurePrinter();

    PrintDocument m_doc;
    int m_page = 1;
    Zoom m_zoom = Zoom::Actual;
    std::unique_ptr<QPrinter> m_printer;
    QWidget* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QToolButton* m_zoomButton = nullptr;
    QMenu* m_zoomMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
    QList<QAction*> m_actions;
};

/// Produces the layout's pages under the job title "打印预览" and shows them in a new preview, modally.
void previewLayout(const PrintLayout& layout, QWidget* parent);
