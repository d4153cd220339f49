#include "app/xlsformulas.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <QtEndian>
#include <cstring>

namespace xlsformulas {
namespace {

quint16 u16(const QByteArray& b, qint64 at)
{
    return at >= 0 && at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}

quint32 u32(const QByteArray& b, qint64 at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;

/// The compound file ("structured storage") an ".xls" is: sectors chained through an allocation table,
/// a directory of named streams, and small streams kept in a mini stream of their own.
class CompoundFile
{
public:
    explicit CompoundFile(const QByteArray& file) : m_file(file) { m_ok = readHeader() && readDirectory(); }

    /// The stream of that name (the workbook's "Workbook", or "Book" in older files); empty when missing.
    QByteArray stream(const QString& name) const
    {
        if (!m_ok)
            return {};
        for (const Entry& e : m_entries) {
            if (e.type != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (e.size < m_miniCutoff)
                return slice(chain(m_miniStream, e.start, m_miniFat, 64), e.size);
            return slice(chain(e.start, m_fat), e.size);
        }
        return {};
    }

private:
    struct Entry
    {
        QString name;
        int type = 0;
        quint32 start = 0;
        qint64 size = 0;
    };

    static QByteArray slice(const QByteArray& data, qint64 size)
    {
        return size <= data.size() ? data.left(size) : QByteArray();
    }

    /// The bytes of the sector chain from start, through the big sectors of the file.
    QByteArray chain(quint32 start, const QVector<quint32>& table) const
    {
        QByteArray out;
        quint32 s = start;
        // A chain can be no longer than the table: a loop in a damaged file ends here.
        for (int steps = 0; s != kEndOfChain && steps <= table.size(); ++steps) {
            const qint64 at = (qint64(s) + 1) * m_sectorSize;
            if (s >= quint32(table.size()) || at + m_sectorSize > m_file.size())
                return {};
            out.append(m_file.constData() + at, m_sectorSize);
            s = table[int(s)];
        }
        return s == kEndOfChain ? out : QByteArray();
    }

    /// The bytes of a chain of small sectors inside the mini stream.
    static QByteArray chain(const QByteArray& mini, quint32 start, const QVector<quint32>& table, int size)
    {
        QByteArray out;
        quint32 s = start;
        for (int steps = 0; s != kEndOfChain && steps <= table.size(); ++steps) {
            const qint64 at = qint64(s) * size;
            if (s >= quint32(table.size()) || at + size > mini.size())
                return {};
            out.append(mini.constData() + at, size);
            s = table[int(s)];
        }
        return s == kEndOfChain ? out : QByteArray();
    }

    bool readHeader()
    {
        static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (m_file.size() < 512 || std::memcmp(m_file.constData(), signature, 8) != 0)
            return false;
        const int shift = u16(m_file, 0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorSize = 1 << shift;
        m_miniCutoff = u32(m_file, 0x38);
        const quint32 fatSectors = u32(m_file, 0x2C);
        if (fatSectors > quint32(m_file.size() / m_sectorSize) + 1)
            return false;

        // The sectors of the allocation table: 109 listed in the header, the rest in a chain of lists.
        QVector<quint32> fatList;
        for (int i = 0; i < 109 && quint32(fatList.size()) < fatSectors; ++i)
            fatList << u32(m_file, 0x4C + 4 * i);
        quint32 more = u32(m_file, 0x44);
        const int perSector = m_sectorSize / 4;
        for (int guard = 0; quint32(fatList.size()) < fatSectors && more < kEndOfChain; ++guard) {
            const qint64 at = (qint64(more) + 1) * m_sectorSize;
            if (guard > int(fatSectors) || at + m_sectorSize > m_file.size())
                return false;
            for (int i = 0; i < perSector - 1 && quint32(fatList.size()) < fatSectors; ++i)
                fatList << u32(m_file, at + 4 * i);
            more = u32(m_file, at + 4 * (perSector - 1));
        }
        for (quint32 sector : fatList) {
            const qint64 at = (qint64(sector) + 1) * m_sectorSize;
            if (sector >= kEndOfChain || at + m_sectorSize > m_file.size())
                return false;
            for (int i = 0; i < perSector; ++i)
                m_fat << u32(m_file, at + 4 * i);
        }
        m_directoryStart = u32(m_file, 0x30);
        m_miniFatStart = u32(m_file, 0x3C);
        return true;
    }

    bool readDirectory()
    {
        const QByteArray dir = chain(m_directoryStart, m_fat);
        for (qint64 at = 0; at + 128 <= dir.size(); at += 128) {
            const int nameBytes = qMin<int>(u16(dir, at + 0x40), 64);
            Entry e;
            e.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + at),
                                        qMax(0, nameBytes / 2 - 1));
            e.type = quint8(dir.at(at + 0x42));
            e.start = u32(dir, at + 0x74);
            e.size = u32(dir, at + 0x78); // the high half is zero in every file of 512-byte sectors
            m_entries << e;
        }
        if (m_entries.isEmpty() || m_entries.first().type != 5)
            return false;
        const QByteArray miniFatBytes =
            m_miniFatStart < kEndOfChain ? chain(m_miniFatStart, m_fat) : QByteArray();
        for (qint64 at = 0; at + 4 <= miniFatBytes.size(); at += 4)
            m_miniFat << u32(miniFatBytes, at);
        const Entry& root = m_entries.first();
        if (root.start < kEndOfChain)
            m_miniStream = chain(root.start, m_fat);
        return true;
    }

    const QByteArray& m_file;
    bool m_ok = false;
    int m_sectorSize = 512;
    qint64 m_miniCutoff = 4096;
    quint32 m_directoryStart = kEndOfChain;
    quint32 m_miniFatStart = kEndOfChain;
    QVector<quint32> m_fat;
    QVector<quint32> m_miniFat;
    QVector<Entry> m_entries;
    QByteArray m_miniStream;
};

constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;

/// The text of the record at `at` when it is the text result of the formula just before it; an invalid
/// value (the result cannot be known) otherwise. The characters are one byte each (Latin-1) or UTF-16.
QVariant followingText(const QByteArray& book, qint64 at)
{
    if (at + 7 > book.size() || u16(book, at) != kString)
        return {};
    const qint64 end = at + 4 + u16(book, at + 2);
    const int count = u16(book, at + 4);
    const bool wide = quint8(book.at(at + 6)) & 1;
    const qint64 chars = at + 7;
    if (chars + qint64(count) * (wide ? 2 : 1) > qMin<qint64>(end, book.size()))
        return {};
    if (!wide)
        return QString::fromLatin1(book.constData() + chars, count);
    QString text(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        text[i] = QChar(u16(book, chars + 2 * i));
    return text;
}

} // namespace

FormulaCells firstSheetFormulas(const QByteArray& file)
{
    const CompoundFile cf(file);
    QByteArray book = cf.stream(QStringLiteral("Workbook"));
    if (book.isEmpty())
        book = cf.stream(QStringLiteral("Book"));
    if (book.size() < 4 || u16(book, 0) != kBof)
        return {};

    // The workbook's globals list its sheets with where each one's records start; the first worksheet
    // listed is the first sheet the import reads.
    qint64 sheetAt = -1;
    for (qint64 at = 0; at + 4 <= book.size();) {
        const quint16 id = u16(book, at);
        const quint16 length = u16(book, at + 2);
        if (id == kBoundSheet && length >= 6 && quint8(book.at(at + 4 + 5)) == 0) {
            sheetAt = u32(book, at + 4);
            break;
        }
        if (id == kEof)
            break;
        at += 4 + length;
    }
    if (sheetAt <= 0 || sheetAt + 4 > book.size() || u16(book, sheetAt) != kBof)
        return {};

    FormulaCells cells;
    for (qint64 at = sheetAt + 4 + u16(book, sheetAt + 2); at + 4 <= book.size();) {
        const quint16 id = u16(book, at);
        const quint16 length = u16(book, at + 2);
        if (id == kEof)
            break;
        if (id == kFormula && length >= 14 && at + 4 + 14 <= book.size()) {
            const qint64 data = at + 4;
            const int row = u16(book, data);
            const int column = u16(book, data + 2);
            // The last result: a number, or (0xFFFF in its top two bytes) a kind and a value: a text,
            // which the next record holds, a truth value, an error or an empty text. Writers that never
            // calculate (xlwt) keep "empty text" for every formula, so that one is not taken as known.
            QVariant value;
            if (u16(book, data + 12) != 0xFFFF) {
                value = qFromLittleEndian<double>(book.constData() + data + 6);
            } else {
                switch (quint8(book.at(data + 6))) {
                case 0:
                    value = followingText(book, data + length);
                    break;
                case 1:
                    value = book.at(data + 8) != 0;
                    break;
                default:
                    break;
                }
            }
            cells.insert({row, column}, value);
        }
        at += 4 + length;
    }
    return cells;
}

} // namespace xlsformulas
