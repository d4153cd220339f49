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
#include <QTextLayout>
#include <algorithm>
#include <map>

QString FontSpec::installedFamily(const QString& family)
{
    if (family == u"黑体")
        return QStringLiteral("Noto Sans CJK SC");
    if (family == u"宋体")
        return QStringLiteral("Noto Serif CJK SC");
    return family;
}

namespace TextMeasure {
namespace {

// Texts are measured at this many pixels to the em, unhinted, and scaled to the font's size on paper:
// within a thousandth of an em of the outlines' own advances, and small enough for Qt to cache glyphs.
constexpr int MeasureEm = 200;

QFont measureFont(const FontSpec& font)
{
    QFont f(PrintFonts::family(font.family, font.bold));
    f.setBold(font.bold);
    f.setPixelSize(MeasureEm);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

qreal mmPerPixel(const FontSpec& font)
{
    return font.pointSize * 25.4 / 72 / MeasureEm;
}

} // namespace

qreal width(const QString& text, const FontSpec& font)
{
    // A table measures every text it prints: each face keeps its metrics rather than resolving the
    // font for every text.
    static std::map<std::pair<QString, bool>, QFontMetricsF> faces;
    const std::pair<QString, bool> key{font.family, font.bold};
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.emplace(key, QFontMetricsF(measureFont(font))).first;
    return it->second.horizontalAdvance(text) * mmPerPixel(font);
}

qreal lineHeight(const FontSpec& font)
{
    return 1.3 * font.pointSize * 25.4 / 72;
}

qreal blockHeight(int lines, const FontSpec& font)
{
    return lines * lineHeight(font) + 1;
}

QStringList wrap(const QString& text, const FontSpec& font, qreal widthMm)
{
    // A text the layout measured to fit exactly stays on one line whatever the rounding of its edges.
    if (text.isEmpty() || width(text, font) <= widthMm + 0.001)
        return {text};
    QTextLayout layout(text, measureFont(font));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal room = widthMm / mmPerPixel(font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        QString piece = text.mid(line.textStart(), line.textLength());
        while (piece.size() > 1 && piece.back().isSpace())
            piece.chop(1);
        lines.append(piece);
    }
    layout.endLayout();
    return lines;
}

} // namespace TextMeasure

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
        f.setHintingPreference(QFont::PreferNoHinting); // the widths the layout measured
        painter.setFont(f);
        // The layout made the rectangle wide or tall enough: the lines are drawn whole, centred as a
        // block, at the font's own size.
        // Design metrics keep a screen's whole-pixel advances from adding up past the measured width.
        QTextOption option(Qt::Alignment(t.align) | Qt::AlignVCenter);
        option.setWrapMode(QTextOption::NoWrap);
        option.setUseDesignMetrics(true);
        const QStringList lines = t.lines();
        const qreal pitch = TextMeasure::lineHeight(t.font);
        qreal y = t.rect.center().y() - pitch * lines.size() / 2;
        for (const QString& line : lines) {
            const QRectF r(toDevice(QPointF(t.rect.left(), y)), QSizeF(t.rect.width(), pitch) * pixelsPerMm);
            painter.drawText(r, line, option);
            y += pitch;
        }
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
