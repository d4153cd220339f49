#include "printing/pagemodel.h"

#include "printing/printfonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>

QString FontSpec::installedFamily(const QString& family)
{
    if (family == u"黑体")
        return QStringLiteral("Noto Sans CJK SC");
    if (family == u"宋体")
        return QStringLiteral("Noto Serif CJK SC");
    return family;
}

QList<PageText> Page::slotTexts(const QString& slot) const
{
    QList<PageText> out;
    for (const PageText& t : texts)
        if (t.slot == slot)
            out.append(t);
    return out;
}

QString Page::slotText(const QString& slot) const
{
    for (const PageText& t : texts)
        if (t.slot == slot)
            return t.text;
    return {};
}

bool Page::hasText(const QString& text) const
{
    return std::any_of(texts.begin(), texts.end(), [&](const PageText& t) { return t.text == text; });
}

QString Page::plainText() const
{
    QList<PageText> sorted = texts;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PageText& a, const PageText& b) {
        if (qAbs(a.rect.top() - b.rect.top()) > 0.01)
            return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    QStringList out;
    for (const PageText& t : sorted)
        out.append(t.text);
    return out.join(u'\n');
}

void paintPage(QPainter& painter, const Page& page, qreal pixelsPerMm, QPointF origin)
{
    const auto toDevice = [&](QPointF mm) { return origin + mm * pixelsPerMm; };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    QPen pen(Qt::black);
    pen.setWidthF(qMax<qreal>(1.0, 0.2 * pixelsPerMm));
    painter.setPen(pen);
    for (const QLineF& l : page.lines)
        painter.drawLine(QLineF(toDevice(l.p1()), toDevice(l.p2())));

    // The print faces are made before the first text is drawn: adding a face resets the font caches.
    for (const PageText& t : page.texts)
        PrintFonts::family(t.font.family, t.font.bold);
    const qreal dpi = painter.device()->logicalDpiY();
    for (const PageText& t : page.texts) {
        if (t.text.isEmpty())
            continue;
        QFont f(PrintFonts::family(t.font.family, t.font.bold));
        // A point is 25.4/72 mm of paper; the device's logical DPI turns point sizes into its pixels.
        f.setPointSizeF(t.font.pointSize * 25.4 * pixelsPerMm / dpi);
        f.setBold(t.font.bold);
        const QRectF r(toDevice(t.rect.topLeft()), t.rect.size() * pixelsPerMm);
        // A text wider than its cell is set smaller (down to six tenths) before the cell clips it.
        const qreal width = QFontMetricsF(f, painter.device()).horizontalAdvance(t.text);
        if (width > r.width() && width > 0)
            f.setPointSizeF(f.pointSizeF() * qMax<qreal>(0.6, r.width() / width));
        painter.setFont(f);
        painter.save();
        painter.setClipRect(r);
        painter.drawText(r, Qt::Alignment(t.align) | Qt::AlignVCenter | Qt::TextSingleLine, t.text);
        painter.restore();
    }
    painter.restore();
}

namespace {

QPageLayout layoutFor(const Page& page)
{
    const bool landscape = page.size.width() > page.size.height();
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

bool paintPages(const PrintDocument& doc, QPagedPaintDevice& device, bool setPaper)
{
    if (doc.pages.isEmpty())
        return false;
    if (setPaper)
        device.setPageLayout(layoutFor(doc.pages.first()));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            if (setPaper)
                device.setPageLayout(layoutFor(doc.pages[i]));
            device.newPage();
        }
        const qreal pxPerMm = device.logicalDpiX() / 25.4;
        paintPage(painter, doc.pages[i], pxPerMm);
    }
    return painter.end();
}

bool writePdf(const PrintDocument& doc, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Kelvara进销存"));
    writer.setResolution(600);
    return paintPages(doc, writer, true);
}
