#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;

/// A face by the name the layouts use ("黑体" sans-serif, "宋体" serif), its size and weight.
struct FontSpec
{
    QString family;
    qreal pointSize = 10;
    bool bold = false;

    /// The installed face that prints for a layout's family name.
    static QString installedFamily(const QString& family);
    bool operator==(const FontSpec&) const = default;
};

/// Text measured in the face it prints in, in millimetres of paper at the font's size: the same on screen,
/// on paper and in a PDF, so a text the layout made room for is never cut off or set smaller.
namespace TextMeasure {
qreal width(const QString& text, const FontSpec& font);
/// The distance from one line of a wrapped text to the next.
qreal lineHeight(const FontSpec& font);
/// The lines a text breaks into to fit a width: between words and between ideographs, inside a word
/// only where the word alone is wider. A text that fits is one line.
QStringList wrap(const QString& text, const FontSpec& font, qreal width);
/// The height a text of `lines` lines needs, with a little room above and below.
qreal blockHeight(int lines, const FontSpec& font);
} // namespace TextMeasure

/// One text placed on a page. Positions are millimetres from the paper's top left corner.
struct PageText
{
    QRectF rect;
    QString text;
    FontSpec font;
    int align = 0; ///< Qt::Alignment flags; the text is vertically centred in its rectangle.
    QString slot;  ///< the slot or caption that produced it (`QRLdw`, `QRD3`, `e1`), empty for fixed text
    QString band;  ///< "title", "pageHeader", "columnHeader", "detail", "summary", "pageFooter"

    /// The lines the text prints in, wrapped at the rectangle's width.
    QStringList lines() const { return TextMeasure::wrap(text, font, rect.width()); }
};

/// One page as the engine produced it: what the preview shows and the printer receives.
struct Page
{
    QSizeF size; ///< paper size in millimetres, as oriented
    QList<PageText> texts;
    QList<QLineF> lines; ///< rules, in millimetres

    /// The texts of one slot on this page, top to bottom.
    QList<PageText> slotTexts(const QString& slot) const;
    /// The first text of a slot, or an empty text when the slot printed nothing on this page.
    QString slotText(const QString& slot) const;
    bool hasText(const QString& text) const;
    /// Every text of the page, one per line, top to bottom and left to right.
    QString plainText() const;
};

/// The pages of one print, with the title the print job carries.
struct PrintDocument
{
    QString title;
    QList<Page> pages;
    /// Vouchers print on whatever paper the printer holds, laid out from its top left corner.
    bool usePrinterPaper = false;
};

/// Draws a page on a painter whose device has `pixelsPerMm` pixels for every millimetre of paper,
/// offset by `origin` device pixels. Fonts keep their point size relative to the paper at any zoom.
void paintPage(QPainter& painter, const Page& page, qreal pixelsPerMm, QPointF origin = {});

/// Paints every page on a paged device that starts at the paper's corner (a printer in full-page mode or a
/// PDF with no margins), setting each page's paper when setPaper is true. False when the device refused.
bool paintPages(const PrintDocument& doc, QPagedPaintDevice& device, bool setPaper);

/// Writes every page into a PDF file. Returns false when the file could not be written.
bool writePdf(const PrintDocument& doc, const QString& path);
