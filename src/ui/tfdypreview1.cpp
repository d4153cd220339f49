/*
 * Shows a produced PrintDocument one page at a time inside a scroll area, where a PageView sized
 * to the page at the current zoom paints it. Paging and zooming go through showPage and setZoom,
 * both ending in relayout, which resizes the view. resizeEvent also relayouts, because two of the
 * zooms depend on the viewport. Printing creates one QPrinter on first use and keeps it for the
 * dialog's life, so set-up choices carry over to later prints.
 */
#include "ui/tfdypreview1.h"

#include "printing/printlayout.h"
#include "ui/printeroutput.h"
#include "ui/prompt.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// One page on white paper at the preview's zoom; a right click offers the preview's menu.
class PageView : public QWidget
{
public:
    PageView(TFdyPreview1* preview) : QWidget(preview), m_preview(preview) {}

protected:
    // currentPage is 1-based, hence the -1; an empty document leaves plain white paper.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const PrintDocument& doc = m_preview->document();
        if (doc.pages.isEmpty())
            return;
        paintPage(p, doc.pages.at(m_preview->currentPage() - 1), m_preview->pixelsPerMm());
    }
    void contextMenuEvent(QContextMenuEvent* e) override { m_preview->contextMenu()->exec(e->globalPos()); }

private:
    TFdyPreview1* m_preview;
};

} // namespace

TFdyPreview1::TFdyPreview1(PrintDocument doc, QWidget* parent) : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("TFdyPreview1"));
    setWindowTitle(QStringLiteral("打印预览"));
    // previewLayout keeps the dialog on the stack, so it must not delete itself on close.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each tool bar action is also recorded in m_actions so that action() can find it by its text.
    const auto add = [&](const QString& text, auto slot) {
        QAction* a = bar->addAction(text, this, slot);
        m_actions.append(a);
        return a;
    };
    add(QStringLiteral("首页"), &TFdyPreview1::firstPage);
    add(QStringLiteral("上页"), &TFdyPreview1::previousPage);
    add(QStringLiteral("下页"), &TFdyPreview1::nextPage);
    add(QStringLiteral("尾页"), &TFdyPreview1::lastPage);

    m_zoomMenu = new QMenu(this);
    const std::pair<const char16_t*, Zoom> zooms[] = {{u"缩放—全屏", Zoom::WholePage},
                                                      {u"缩放—页宽", Zoom::PageWidth},
                                                      {u"缩放—100%（实际打印效果）", Zoom::Actual},
                                                      {u"缩放—50%", Zoom::Half}};
    for (const auto& [text, z] : zooms) {
        // Structured bindings cannot be captured by a lambda before C++20, hence the plain copy.
        const Zoom zoomTo = z;
        m_actions.append(
            m_zoomMenu->addAction(QString::fromUtf16(text), this, [this, zoomTo] { setZoom(zoomTo); }));
    }
    m_zoomButton = new QToolButton(bar);
    m_zoomButton->setText(QStringLiteral("缩放"));
    m_zoomButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The menu opens below the button once the mouse button is released over it.
    connect(m_zoomButton, &QToolButton::clicked, this,
            [this] { m_zoomMenu->exec(m_zoomButton->mapToGlobal(m_zoomButton->rect().bottomLeft())); });
    bar->addWidget(m_zoomButton);

    QAction* setup = add(QStringLiteral("设置"), &TFdyPreview1::setupPrinter);
    QAction* print = add(QStringLiteral("打印"), &TFdyPreview1::printPages);
    add(QStringLiteral("导出PDF"), &TFdyPreview1::exportPdf);
    QAction* close = add(QStringLiteral("关闭"), &TFdyPreview1::reject);

    // The context menu reuses the tool bar's own actions, so it triggers the same slots.
    m_contextMenu = new QMenu(this);
    m_contextMenu->addAction(print);
    m_contextMenu->addAction(setup);
    m_contextMenu->addAction(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(this);
    m_scroll->setWidget(m_view);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_progress = new QProgressBar(status);
    m_progress->setMaximumWidth(160);
    // qMax keeps the range from being empty when the document has no pages.
    m_progress->setRange(0, qMax(1, pageCount()));
    m_progress->setValue(pageCount()); // every page is produced before the preview opens
    m_status = new QLabel(status);
    status->addWidget(m_progress);
    status->addWidget(m_status, 1);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(bar);
    lay->addWidget(m_scroll, 1);
    lay->addWidget(status);

    resize(1024, 768); // the size it returns to from maximised
    setWindowState(windowState() | Qt::WindowMaximized);
    showPage(1);
}

TFdyPreview1::~TFdyPreview1() = default;

QString TFdyPreview1::statusText() const
{
    // For page 2 of 5 this gives " 第 2 页 共 5 页".
    return QStringLiteral(" 第 %1 页 共 %2 页").arg(m_page).arg(pageCount());
}

// The first action with that text wins; returns nullptr when there is none.
QAction* TFdyPreview1::action(const QString& text) const
{
    for (QAction* a : m_actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

qreal TFdyPreview1::pixelsPerMm() const
{
    // Actual size is logical pixels per inch over 25.4 mm per inch; at 96 dpi that is about 3.78
    // pixels per mm.
    const qreal actual = logicalDpiX() / 25.4;
    if (m_doc.pages.isEmpty())
        return actual;
    const QSizeF paper = m_doc.pages.at(m_page - 1).size;
    // An 8-pixel margin is kept around the page.
    const QSize room = m_scroll->maximumViewportSize() - QSize(8, 8);
    switch (m_zoom) {
    case Zoom::WholePage:
        // Takes the tighter of the two fits. For example, a room of 800x1000 pixels and A4 paper
        // of 210x297 mm gives min(3.81, 3.37) = 3.37. The result is never below 0.1.
        return qMax<qreal>(0.1, qMin(room.width() / paper.width(), room.height() / paper.height()));
    case Zoom::PageWidth:
        // Leaves room for the vertical scroll bar that a page fitted to the width will usually
        // need.
        return qMax<qreal>(0.1, (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) /
                                    paper.width());
    case Zoom::Half:
        return actual / 2;
    case Zoom::Actual:
        break;
    }
    return actual;
}

void TFdyPreview1::firstPage()
{
    showPage(1);
}

void TFdyPreview1::previousPage()
{
    // On the first page this does nothing.
    if (m_page > 1)
        showPage(m_page - 1);
}

void TFdyPreview1::nextPage()
{
    // On the last page this does nothing.
    if (m_page < pageCount())
        showPage(m_page + 1);
}

void TFdyPreview1::lastPage()
{
    showPage(pageCount());
}

void TFdyPreview1::setZoom(Zoom z)
{
    m_zoom = z;
    relayout();
}

void TFdyPreview1::showPage(int n)
{
    // Clamped to 1..pageCount, and to 1 when there are no pages, so pages.at(m_page - 1) stays in
    // range.
    m_page = qBound(1, n, qMax(1, pageCount()));
    m_status->setText(statusText());
    relayout();
}

void TFdyPreview1::relayout()
{
    if (m_doc.pages.isEmpty())
        return;
    const QSizeF paper = m_doc.pages.at(m_page - 1).size;
    // The view's pixel size is the paper size in millimetres times the zoom; the scroll area then
    // centres the view or scrolls over it.
    m_view->resize((paper * pixelsPerMm()).toSize());
    m_view->update();
}

void TFdyPreview1::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Whole-page and page-width zoom depend on the viewport, so each resize recomputes the view's
    // size.
    relayout();
}

bool TFdyPreview1::ensurePrinter()
{
    // Checked on every call, so a printer that is gone is warned about even after m_printer
    // exists.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        warn(this, QStringLiteral("找不到打印机，请安装打印机！"));
        return false;
    }
    if (!m_printer) {
        // Uses the default printer when there is one, otherwise the first available printer.
        m_printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter().isNull()
                                                   ? QPrinterInfo::availablePrinters().first()
                                                   : QPrinterInfo::defaultPrinter());
    }
    return true;
}

void TFdyPreview1::setupPrinter()
{
    if (!ensurePrinter())
        return;
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(QStringLiteral("设置"));
    // The dialog edits m_printer in place; its result is not needed.
    prompt().exec(&dialog);
}

void TFdyPreview1::printPages()
{
    if (!ensurePrinter())
        return;
    // Prints the whole document, not just the page on show.
    if (!printDocument(m_doc, *m_printer))
        errorBox(this, QStringLiteral("打印失败！"));
}

void TFdyPreview1::exportPdf()
{
    // The PDF is named after the first page's QRLdw slot. Slashes become underscores so the name
    // stays a single file name, and a blank name falls back to the document title.
    QString heading =
        m_doc.pages.isEmpty() ? QString() : m_doc.pages.first().slotText(QStringLiteral("QRLdw"));
    heading.replace(u'/', u'_');
    if (heading.trimmed().isEmpty())
        heading = m_doc.title;
    const QString path = prompt().saveFileName(this, QStringLiteral("导出PDF"),
                                               QDir::home().filePath(heading + QStringLiteral(".pdf")),
                                               QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    if (writePdf(m_doc, path))
        notice(this, QStringLiteral("导出PDF成功！"));
    else
        errorBox(this, QStringLiteral("无法写入文件 %1！").arg(QDir::toNativeSeparators(path)));
}

void previewLayout(const PrintLayout& layout, QWidget* parent)
{
    // The preview is a stack object, destroyed when the modal run returns.
    TFdyPreview1 preview(layout.produce(QStringLiteral("打印预览")), parent);
    prompt().exec(&preview);
}
