#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// How a column's or an item's text sits in its cell: text left; units, dates and document numbers
/// centred; numbers right.
enum class CellAlign { Left, Centre, Right };

/// One column of the detail band: its caption (slot `QRL` + n), the column its data slot `QRD` + n is
/// bound to unless the caller binds another, and the summary slot printed under it.
struct ColumnDef
{
    QString caption;
    QString field;
    CellAlign align = CellAlign::Left;
    qreal weight = 1; ///< share of the band's width
    QString total;    ///< summary slot under this column ("e1"), empty for none
};

/// A text placed in a form-like band (the voucher title and summary, the statistics block): a fixed
/// caption followed by the value of a slot. It sits either under columns of the detail band (col >= 0)
/// or at a fraction of the band's width.
struct FormItem
{
    int row = 0;
    QString caption;
    QString slot;
    CellAlign align = CellAlign::Left;
    int col = -1; ///< first detail column it sits under, or -1
    int span = 1; ///< number of detail columns it covers
    qreal x = 0;  ///< left edge as a fraction of the band width (when col < 0)
    qreal w = 1;  ///< width as a fraction of the band width (when col < 0)
};

enum class PageDesign { Voucher, A4Portrait, A4Landscape };

/// A print layout as data: page design, bands, captions and slots. The engine lays any of them out.
struct LayoutDef
{
    QString name;
    PageDesign design = PageDesign::A4Portrait;
    /// Tables repeat the title on every page (a page header) and number their pages; vouchers print the
    /// title band once and have no page footer.
    bool titleOnEveryPage = true;
    bool pageNumbers = true;
    QList<ColumnDef> columns;
    /// Rows of captions and slots under the title (vouchers, the comprehensive statistics).
    QList<FormItem> titleItems;
    QList<int> ruledTitleRows;
    /// Height of a title row in millimetres; 0 keeps the page design's.
    qreal titleRowHeight = 0;
    /// Voucher summaries: rows of captions and slots after the last line. Tables build their one ruled
    /// summary row from totalCaption and the columns' total slots instead.
    QList<FormItem> summaryItems;
    QList<int> ruledSummaryRows;
    QString totalCaption; ///< tables: the caption under the first column; empty with no summary band
    /// The slot filled with the date of printing when the print is produced (statistics).
    QString printDateSlot;

    bool hasSummary() const { return !summaryItems.isEmpty() || !totalCaption.isEmpty(); }
    /// Every text slot of the layout: the title, the column captions, the totals and the form slots.
    QStringList textSlots() const;
    /// The data slots `QRD1`..`QRDn`.
    QStringList dataSlots() const;
};

/// The twenty layouts, in the order the program creates them at start-up.
const QList<LayoutDef>& layoutDefinitions();
