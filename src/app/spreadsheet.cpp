#include "app/spreadsheet.h"

#include "app/xlsformulas.h"
#include "db/money.h"
#include "db/queryobject.h"

#include <freexl.h>
#include <unzip.h>
#include <xlsxwriter.h>

#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace spreadsheet {

namespace {

Refusal unreadable(const QString& why)
{
    return Refusal::asWarning(QStringLiteral("无法读取电子表格文件：") + why);
}

Refusal tooLarge()
{
    return unreadable(QStringLiteral("工作表超过 %1 行或 %2 列。").arg(kMaxRows).arg(kMaxColumns));
}

/// A number as the shortest text that reads back as the same value: 123, 12.5, 0.001; never an exponent.
QString numberText(double d)
{
    if (!std::isfinite(d))
        return QString();
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Beyond 15 digits a double holds no fraction worth showing; whole digits keep the text a number that
    // the amount check can call too large, where an exponent would read as no number at all.
    if (std::fabs(d) >= 1e15)
        return QString::number(d, 'f', 0);
    return QString::number(d, 'g', 15);
}

void putCell(SheetText& sheet, int row, int column, const QString& text)
{
    if (text.isEmpty())
        return;
    while (sheet.rows.size() <= row)
        sheet.rows.append(QStringList());
    QStringList& r = sheet.rows[row];
    while (r.size() <= column)
        r.append(QString());
    r[column] = text;
}

// ---- .xls through FreeXL ----

Checked<SheetText> readXlsHere(const QString& path)
{
    const void* handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (freexl_open(file.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return unreadable(QStringLiteral("不是有效的 Excel 97-2003 工作簿。"));
    }
    std::unique_ptr<const void, int (*)(const void*)> guard(handle, freexl_close);
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return unreadable(QStringLiteral("工作簿中没有工作表。"));
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, 0, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
        return unreadable(QStringLiteral("第一个工作表无法打开。"));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return unreadable(QStringLiteral("第一个工作表无法打开。"));
    if (rows > unsigned(kMaxRows))
        return tooLarge();
    SheetText sheet;
    sheet.name = name ? QString::fromUtf8(name) : QString();
    const int usedColumns = qMin<int>(columns, kMaxColumns);
    // FreeXL reads a formula cell as empty: its kept result comes from the file itself.
    QFile raw(path);
    const xlsformulas::FormulaCells formulas = raw.open(QIODevice::ReadOnly)
                                                   ? xlsformulas::firstSheetFormulas(raw.readAll())
                                                   : xlsformulas::FormulaCells();
    raw.close();
    for (unsigned int r = 0; r < rows; ++r) {
        for (int c = 0; c < usedColumns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK)
                return unreadable(QStringLiteral("单元格无法读取。"));
            QString text;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                text = QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                if (std::isfinite(cell.value.double_value))
                    text = numberText(cell.value.double_value);
                else
                    sheet.unreadable.append({int(r), c, QStringLiteral("不是有效的数字")});
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
                break;
            default: {
                const auto formula = formulas.constFind({int(r), c});
                if (formula == formulas.constEnd())
                    break;
                const QVariant& result = *formula;
                if (result.typeId() == QMetaType::Double && std::isfinite(result.toDouble()))
                    text = numberText(result.toDouble());
                else if (result.typeId() == QMetaType::QString)
                    text = result.toString();
                else if (result.typeId() == QMetaType::Bool)
                    text = result.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                else
                    sheet.unreadable.append({int(r), c, QStringLiteral("公式没有可读的计算结果")});
                break;
            }
            }
            putCell(sheet, int(r), c, text);
        }
    }
    return sheet;
}

/// Reads an ".xls" in a child process: FreeXL trusts what a damaged or hostile file says about itself
/// (a mutated file makes it write outside its buffers), so whatever it does to memory stays in the child,
/// and the program gets the sheet or a refusal.
Checked<SheetText> readXls(const QString& path)
{
    int fds[2];
    if (pipe(fds) != 0)
        return unreadable(QStringLiteral("无法读取文件。"));
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return unreadable(QStringLiteral("无法读取文件。"));
    }
    if (child == 0) {
        close(fds[0]);
        const Checked<SheetText> sheet = readXlsHere(path);
        QByteArray out;
        {
            QDataStream stream(&out, QIODevice::WriteOnly);
            stream << sheet.ok();
            if (sheet.ok()) {
                stream << sheet->name << sheet->rows << qint32(sheet->unreadable.size());
                for (const SheetText::UnreadableCell& u : sheet->unreadable)
                    stream << qint32(u.row) << qint32(u.column) << u.why;
            } else
                stream << sheet.refusal().message;
        }
        const char* p = out.constData();
        qint64 left = out.size();
        while (left > 0) {
            const ssize_t n = write(fds[1], p, size_t(left));
            if (n <= 0)
                _exit(1);
            p += n;
            left -= n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray in;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            in.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const Refusal broken = unreadable(QStringLiteral("不是有效的 Excel 97-2003 工作簿。"));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return broken;
    QDataStream stream(in);
    bool ok = false;
    stream >> ok;
    if (!ok) {
        QString message;
        stream >> message;
        return stream.status() == QDataStream::Ok ? Refusal::asWarning(message) : broken;
    }
    SheetText sheet;
    qint32 unreadableCount = 0;
    stream >> sheet.name >> sheet.rows >> unreadableCount;
    for (qint32 i = 0; i < unreadableCount && stream.status() == QDataStream::Ok; ++i) {
        qint32 row = 0;
        qint32 column = 0;
        QString why;
        stream >> row >> column >> why;
        sheet.unreadable.append({row, column, why});
    }
    if (stream.status() != QDataStream::Ok)
        return broken;
    return sheet;
}

// ---- .xlsx through minizip and the XML stream reader ----

Refusal unpacksTooLarge()
{
    return unreadable(
        QStringLiteral("工作簿解压后超过 %1 MB，不是正常的工作簿。").arg(kMaxUnpackedBytes >> 20));
}

/// The zip package of an ".xlsx", read through minizip (the zip library libxlsxwriter writes with). Every
/// part read counts against one budget of unpacked bytes, kMaxUnpackedBytes: a part whose header declares
/// more than is left is not unpacked at all, and the bytes are counted as they are inflated, since a
/// header may lie.
class Package
{
public:
    explicit Package(const QString& path) : m_zip(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Package()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    bool isOpen() const { return m_zip != nullptr; }
    /// True once a part went beyond the budget.
    bool tooBig() const { return m_tooBig; }

    /// Opens one part for unpack(); false when it is missing or broken, or declares more than is left.
    bool open(const QString& name)
    {
        if (unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK)
            return false;
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        if (info.uncompressed_size > quint64(kMaxUnpackedBytes - m_unpacked)) {
            m_tooBig = true;
            return false;
        }
        return unzOpenCurrentFile(m_zip) == UNZ_OK;
    }
    /// The next bytes of the open part: the count, 0 at its end, -1 when it is broken or over the budget.
    qint64 unpack(char* into, qint64 size)
    {
        const int n = unzReadCurrentFile(m_zip, into, unsigned(std::min<qint64>(size, 1 << 20)));
        if (n < 0)
            return -1;
        m_unpacked += n;
        if (m_unpacked > kMaxUnpackedBytes) {
            m_tooBig = true;
            return -1;
        }
        return n;
    }
    /// Closes the open part; false when it was broken (closing checks the checksum of a part read whole).
    bool close() { return unzCloseCurrentFile(m_zip) == UNZ_OK; }

    /// Reads one small part whole; nothing when it is missing, broken or over the budget.
    std::optional<QByteArray> read(const QString& name)
    {
        if (!open(name))
            return std::nullopt;
        QByteArray data;
        char buffer[64 * 1024];
        qint64 n = 0;
        while ((n = unpack(buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        if (!close() || n < 0)
            return std::nullopt;
        return data;
    }

private:
    unzFile m_zip;
    qint64 m_unpacked = 0;
    bool m_tooBig = false;
};

/// The open part of a package as a device the XML reader pulls from, so that a sheet is parsed as it is
/// unpacked.
class PartDevice : public QIODevice
{
public:
    explicit PartDevice(Package& zip) : m_zip(zip) { QIODevice::open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_failed)
            return -1;
        const qint64 n = m_zip.unpack(data, maxSize);
        m_failed = n < 0;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    Package& m_zip;
    bool m_failed = false;
};

/// The column of a cell reference ("C12" is 2), or -1.
int columnOf(QStringView ref)
{
    int column = 0;
    int letters = 0;
    for (QChar ch : ref) {
        if (ch >= u'A' && ch <= u'Z') {
            column = column * 26 + (ch.unicode() - u'A' + 1);
            if (++letters > 3)
                return -1;
        } else {
            break;
        }
    }
    return letters == 0 ? -1 : column - 1;
}

/// The text of a rich or plain string item (<si> or <is>): every <t> inside it, joined.
QString stringItem(QXmlStreamReader& xml)
{
    const QString end = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"t")
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isStartElement() && (xml.name() == u"rPh" || xml.name() == u"phoneticPr"))
            xml.skipCurrentElement(); // reading aids shown above the text, not part of it
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return text;
}

/// Whether a number format shows a date: the built-in date formats, or a format code with day or year
/// parts outside quoted text and brackets.
bool isDateFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    bool quoted = false;
    int bracket = 0;
    for (QChar ch : code) {
        if (ch == u'"')
            quoted = !quoted;
        else if (!quoted && ch == u'[')
            ++bracket;
        else if (!quoted && ch == u']')
            bracket = qMax(0, bracket - 1);
        else if (!quoted && bracket == 0 && (ch == u'y' || ch == u'Y' || ch == u'd' || ch == u'D'))
            return true;
    }
    return false;
}

/// For each cell style (s="n"), whether it shows a date.
QVector<bool> dateStyles(const QByteArray& styles)
{
    QHash<int, QString> codes;
    QVector<bool> dates;
    QXmlStreamReader xml(styles);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt") {
                codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == u"xf") {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                dates.append(isDateFormat(id, codes.value(id)));
                if (dates.size() > 65536)
                    break;
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            break;
        }
    }
    return dates;
}

QString dateText(double serial)
{
    // Day 0 of the 1900 date system, counting its phantom 29 February 1900.
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465)
        return numberText(serial);
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial))).toString(QStringLiteral("yyyy-MM-dd"));
}

QString resolveTarget(const QString& target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

Checked<SheetText> readXlsx(const QString& path)
{
    const Refusal broken = unreadable(QStringLiteral("不是有效的 Excel 工作簿。"));
    Package zip(path);
    if (!zip.isOpen())
        return broken;
    auto workbook = zip.read(QStringLiteral("xl/workbook.xml"));
    auto rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (zip.tooBig())
        return unpacksTooLarge();
    if (!workbook || !rels)
        return broken;

    // The first sheet in the workbook's order, and the part it lives in.
    QString sheetName;
    QString relation;
    {
        QXmlStreamReader xml(*workbook);
        while (!xml.atEnd() && relation.isEmpty()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"sheet") {
                sheetName = xml.attributes().value(QLatin1String("name")).toString();
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == u"id")
                        relation = a.value().toString();
            }
        }
        if (relation.isEmpty())
            return unreadable(QStringLiteral("工作簿中没有工作表。"));
    }
    QString sheetPart;
    {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd() && sheetPart.isEmpty()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"Relationship" &&
                xml.attributes().value(QLatin1String("Id")) == relation)
                sheetPart = resolveTarget(xml.attributes().value(QLatin1String("Target")).toString());
        }
        if (sheetPart.isEmpty())
            return broken;
    }

    QStringList shared;
    // The shared strings are read as they are unpacked too: only their texts are kept.
    if (zip.open(QStringLiteral("xl/sharedStrings.xml"))) {
        PartDevice part(zip);
        QXmlStreamReader xml(&part);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si")
                shared.append(stringItem(xml));
        }
        const bool whole = !xml.hasError() && !part.failed();
        if (!zip.close() && whole)
            return broken;
        if (zip.tooBig())
            return unpacksTooLarge();
        if (!whole)
            return broken;
    } else if (zip.tooBig()) {
        return unpacksTooLarge();
    }
    QVector<bool> dates;
    if (auto styles = zip.read(QStringLiteral("xl/styles.xml")))
        dates = dateStyles(*styles);
    if (zip.tooBig())
        return unpacksTooLarge();
    if (!zip.open(sheetPart))
        return zip.tooBig() ? unpacksTooLarge() : broken;
    PartDevice part(zip);
    // Whatever ends the reading early, the part is closed; its checksum counts only when it was read whole.
    struct Closer
    {
        Package& zip;
        bool whole = false;
        ~Closer()
        {
            if (!whole)
                zip.close();
        }
    } closer{zip};

    SheetText sheet;
    sheet.name = sheetName;
    QXmlStreamReader xml(&part);
    int row = -1;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            bool ok = false;
            const int n = r.toInt(&ok);
            row = ok ? n - 1 : row + 1;
            if (row < 0 || row >= kMaxRows)
                return tooLarge();
            nextColumn = 0;
        } else if (xml.name() == u"c") {
            if (row < 0)
                row = 0;
            const QXmlStreamAttributes a = xml.attributes();
            const QStringView ref = a.value(QLatin1String("r"));
            int column = ref.isEmpty() ? nextColumn : columnOf(ref);
            if (column < 0)
                return broken;
            nextColumn = column + 1;
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString value;
            bool haveValue = false;
            bool formula = false;
            QString inlineText;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"v") {
                    value = xml.readElementText();
                    haveValue = true;
                } else if (xml.isStartElement() && xml.name() == u"is") {
                    inlineText = stringItem(xml);
                } else if (xml.isStartElement()) {
                    // A formula: its cached value <v> is what the cell shows.
                    formula = formula || xml.name() == u"f";
                    xml.skipCurrentElement();
                } else if (xml.isEndElement() && xml.name() == u"c") {
                    break;
                }
            }
            QString text;
            QString unknown;
            if (formula && !haveValue && type != u"inlineStr") {
                unknown = QStringLiteral("公式没有保存计算结果");
            } else if (type == u"s") {
                bool ok = false;
                const int i = value.toInt(&ok);
                if (haveValue && (!ok || i < 0 || i >= shared.size()))
                    return broken;
                text = haveValue ? shared.at(i) : QString();
            } else if (type == u"inlineStr") {
                text = inlineText;
            } else if (type == u"str" || type == u"e" || type == u"d") {
                text = value;
            } else if (type == u"b") {
                text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (haveValue) {
                bool ok = false;
                const double d = value.toDouble(&ok);
                if (!ok)
                    return broken;
                const bool date = style >= 0 && style < dates.size() && dates.at(style);
                if (!std::isfinite(d))
                    unknown = QStringLiteral("不是有效的数字：") + value.trimmed();
                else
                    text = date ? dateText(d) : numberText(d);
            }
            if (column >= kMaxColumns) {
                if (!text.isEmpty() || !unknown.isEmpty())
                    return tooLarge();
                continue;
            }
            if (!unknown.isEmpty())
                sheet.unreadable.append({row, column, unknown});
            putCell(sheet, row, column, text);
        }
    }
    if (part.failed() && zip.tooBig())
        return unpacksTooLarge();
    if (xml.hasError() || part.failed())
        return broken;
    closer.whole = true;
    if (!zip.close())
        return broken;
    return sheet;
}

} // namespace

Checked<SheetText> readFirstSheet(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("文件无法打开。"));
    const QByteArray head = f.read(8);
    f.close();
    // A zip package (".xlsx") begins "PK"; a compound document (".xls") has its own eight-byte mark.
    if (head.startsWith("PK"))
        return readXlsx(path);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return readXls(path);
    return unreadable(QStringLiteral("不是 Excel 工作簿（.xls 或 .xlsx）。"));
}

SheetTable tableOf(const QueryObject& q, const QVector<GridColumn>& columns)
{
    SheetTable table;
    QVector<int> fields;
    QVector<bool> amount;
    for (const GridColumn& c : columns) {
        table.titles.append(c.visible ? c.title.trimmed() : QString());
        fields.append(c.visible ? q.fieldIndex(c.field) : -1);
        amount.append(c.form == GridColumn::Form::Amount);
    }
    if (!q.isOpen())
        return table;
    const int rows = q.rowCount();
    table.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        cells.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i] < 0) {
                cells.append(QString());
                continue;
            }
            const QVariant v = q.valueAt(r, fields[i]);
            const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
            cells.append(amount[i] && number && !v.isNull() ? Money::cellText(v, &Money::toAmount)
                                                            : QueryObject::displayText(v).trimmed());
        }
        table.rows.append(cells);
    }
    return table;
}

QString writeXlsx(const QString& path, const SheetTable& table, const std::function<bool(int, int)>& progress)
{
    const QFileInfo target(path);
    QString temp;
    {
        // A passing name in the same folder, so the finished file is moved into place in one step.
        QTemporaryFile t(target.absoluteDir().filePath(QStringLiteral(".kelvara-XXXXXX.xlsx")));
        t.setAutoRemove(false);
        if (!t.open())
            return QStringLiteral("无法在 %1 中写入文件。")
                .arg(QDir::toNativeSeparators(target.absolutePath()));
        temp = t.fileName();
    }
    auto fail = [&temp](const QString& why) {
        QFile::remove(temp);
        return why;
    };

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows are written in order and let go of at once
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook* book = workbook_new_opt(tempName.constData(), &options);
    if (!book)
        return fail(QStringLiteral("无法创建工作簿。"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* text = workbook_add_format(book);
    format_set_num_format(text, "@");
    bool ok = sheet != nullptr;
    for (int c = 0; ok && c < table.titles.size(); ++c)
        if (!table.titles.at(c).isEmpty())
            ok = worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), LXW_DEF_COL_WIDTH, text) ==
                 LXW_NO_ERROR;
    auto writeRow = [&](int row, const QStringList& cells) {
        for (int c = 0; c < cells.size() && c < table.titles.size(); ++c) {
            if (table.titles.at(c).isEmpty() || cells.at(c).isEmpty())
                continue;
            const QByteArray utf8 = cells.at(c).toUtf8();
            if (worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(c), utf8.constData(), text) !=
                LXW_NO_ERROR)
                return false;
        }
        return true;
    };
    ok = ok && writeRow(0, table.titles);
    bool cancelled = false;
    const int total = int(table.rows.size());
    for (int r = 0; ok && r < total; ++r) {
        ok = writeRow(r + 1, table.rows.at(r));
        if (progress && r % 500 == 0 && !progress(r, total)) {
            cancelled = true;
            break;
        }
    }
    const lxw_error closed = workbook_close(book);
    if (cancelled)
        return fail(QStringLiteral("导出已取消。"));
    if (!ok || closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    QFile::remove(path);
    if (!QFile::rename(temp, path))
        return fail(QStringLiteral("无法写入 %1。").arg(QDir::toNativeSeparators(path)));
    return QString();
}

} // namespace spreadsheet
