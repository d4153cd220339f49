#include "printing/printfonts.h"

#include "printing/pagemodel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <map>

namespace PrintFonts {
namespace {

using CharMap = std::map<char32_t, quint32>; // code point -> glyph

quint16 u16(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 2 <= b.size() ? qFromBigEndian<quint16>(b.constData() + at) : 0;
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return at >= 0 && at + 4 <= b.size() ? qFromBigEndian<quint32>(b.constData() + at) : 0;
}

void put16(QByteArray& b, quint32 v)
{
    char c[2];
    qToBigEndian<quint16>(quint16(v), c);
    b.append(c, 2);
}

void put32(QByteArray& b, quint32 v)
{
    char c[4];
    qToBigEndian<quint32>(v, c);
    b.append(c, 4);
}

quint32 tagOf(const char* t)
{
    return quint32(uchar(t[0])) << 24 | quint32(uchar(t[1])) << 16 | quint32(uchar(t[2])) << 8 | uchar(t[3]);
}

CharMap readFormat12(const QByteArray& t, qsizetype at)
{
    CharMap m;
    const quint32 groups = u32(t, at + 12);
    for (quint32 i = 0; i < groups; ++i) {
        const qsizetype g = at + 16 + 12 * qsizetype(i);
        const quint32 first = u32(t, g), last = qMin<quint32>(u32(t, g + 4), 0x10FFFF), glyph = u32(t, g + 8);
        for (quint32 c = first; c <= last; ++c)
            m.emplace(char32_t(c), glyph + (c - first));
    }
    return m;
}

CharMap readFormat4(const QByteArray& t, qsizetype at)
{
    CharMap m;
    const int segX2 = u16(t, at + 6);
    const qsizetype ends = at + 14, starts = ends + segX2 + 2, deltas = starts + segX2,
                    ranges = deltas + segX2;
    for (int s = 0; s < segX2; s += 2) {
        const quint32 last = u16(t, ends + s), first = u16(t, starts + s), delta = u16(t, deltas + s);
        const quint32 rangeOffset = u16(t, ranges + s);
        for (quint32 c = first; c <= last && c < 0xFFFF; ++c) {
            quint32 glyph = 0;
            if (rangeOffset == 0) {
                glyph = (c + delta) & 0xFFFF;
            } else {
                const quint32 g = u16(t, ranges + s + rangeOffset + 2 * (c - first));
                glyph = g ? (g + delta) & 0xFFFF : 0;
            }
            if (glyph)
                m.emplace(char32_t(c), glyph);
        }
    }
    return m;
}

/// The face's Unicode character map: its full-range table if it has one, else its BMP table.
CharMap readCharMap(const QByteArray& cmap)
{
    qsizetype full = -1, bmp = -1;
    for (int i = 0, n = u16(cmap, 2); i < n; ++i) {
        const qsizetype rec = 4 + 8 * i;
        const quint16 platform = u16(cmap, rec), encoding = u16(cmap, rec + 2);
        const qsizetype at = u32(cmap, rec + 4);
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10)))
            continue;
        const quint16 format = u16(cmap, at);
        if (format == 12 && full < 0)
            full = at;
        else if (format == 4 && bmp < 0)
            bmp = at;
    }
    if (full >= 0)
        return readFormat12(cmap, full);
    return bmp >= 0 ? readFormat4(cmap, bmp) : CharMap{};
}

/// Leaves out the code points that would read back in place of another on the same glyph: the radicals
/// (they share the ideographs' glyphs and come first) and any character whose compatibility form is a
/// later code point drawn with the same glyph (〈 U+2329 before 〈 U+3008).
CharMap readableMap(const CharMap& in)
{
    QHash<quint32, int> users;
    for (const auto& [c, g] : in)
        ++users[g];
    CharMap out;
    for (const auto& [c, g] : in) {
        bool inFront = false;
        if (users.value(g) > 1) {
            if (c >= 0x2E80 && c <= 0x2FDF) {
                inFront = true;
            } else {
                const QList<uint> form =
                    QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC).toUcs4();
                const auto other = form.size() == 1 ? in.find(char32_t(form.first())) : in.end();
                inFront = other != in.end() && other->first > c && other->second == g;
            }
        }
        if (!inFront)
            out.emplace(c, g);
    }
    // Qt draws a tab the face has no glyph for with the space's glyph, and being the lower code point the
    // tab would then be what every space reads back as. The tab gets the en space's blank glyph instead.
    const auto enSpace = out.find(0x2002);
    if (!out.count(0x09) && enSpace != out.end())
        out.emplace(0x09, enSpace->second);
    return out;
}

/// A character map holding one full-range table, named both as the BMP (3, 1) and the full-range (3, 10)
/// map: FreeType would otherwise add a (3, 1) map of its own from a CFF face's glyph names, and Qt reads
/// text through the last Unicode map a face lists.
QByteArray cmapTable(const CharMap& m)
{
    QList<std::array<quint32, 3>> groups;
    for (const auto& [c, g] : m) {
        if (!groups.isEmpty() && groups.last()[1] + 1 == c &&
            groups.last()[2] + (groups.last()[1] - groups.last()[0]) + 1 == g)
            groups.last()[1] = c;
        else
            groups.append({quint32(c), quint32(c), g});
    }
    QByteArray t;
    put16(t, 0);
    put16(t, 2);
    for (quint32 encoding : {1, 10}) {
        put16(t, 3);
        put16(t, encoding);
        put32(t, 4 + 2 * 8);
    }
    put16(t, 12);
    put16(t, 0);
    put32(t, quint32(16 + 12 * groups.size()));
    put32(t, 0);
    put32(t, quint32(groups.size()));
    for (const auto& g : groups) {
        put32(t, g[0]);
        put32(t, g[1]);
        put32(t, g[2]);
    }
    return t;
}

/// The face's name table with the names of the new family; the copyright and licence texts stay.
QByteArray nameTable(const QByteArray& old, const QString& family, const QString& style)
{
    struct Record
    {
        quint16 platform, encoding, language, id;
        QByteArray text;
    };
    static const QList<quint16> renamed = {1, 2, 3, 4, 6, 16, 17, 18, 21, 22, 25};
    QList<Record> records;
    const qsizetype strings = u16(old, 4);
    for (int i = 0, n = u16(old, 2); i < n; ++i) {
        const qsizetype r = 6 + 12 * i;
        const quint16 id = u16(old, r + 6);
        if (!renamed.contains(id))
            records.append({u16(old, r), u16(old, r + 2), u16(old, r + 4), id,
                            old.mid(strings + u16(old, r + 10), u16(old, r + 8))});
    }
    QString postscript = family + u'-' + style;
    postscript.remove(u' ');
    const QString full = family + u' ' + style;
    for (const auto& [id, text] : {std::pair{1, family}, {2, style}, {3, full}, {4, full}, {6, postscript}}) {
        QByteArray utf16;
        for (QChar ch : text)
            put16(utf16, ch.unicode());
        records.append({3, 1, 0x409, quint16(id), utf16});
    }
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) <
               std::tie(b.platform, b.encoding, b.language, b.id);
    });
    QByteArray t, text;
    put16(t, 0);
    put16(t, quint32(records.size()));
    put16(t, quint32(6 + 12 * records.size()));
    for (const Record& r : records) {
        put16(t, r.platform);
        put16(t, r.encoding);
        put16(t, r.language);
        put16(t, r.id);
        put16(t, quint32(r.text.size()));
        put16(t, quint32(text.size()));
        text += r.text;
    }
    return t + text;
}

quint32 checksum(const QByteArray& b)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < b.size(); i += 4) {
        char word[4] = {0, 0, 0, 0};
        std::copy_n(b.constData() + i, qMin<qsizetype>(4, b.size() - i), word);
        sum += qFromBigEndian<quint32>(word);
    }
    return sum;
}

/// A single-font file from its tables, in tag order, each on a four-byte boundary.
QByteArray assemble(std::map<quint32, QByteArray> tables)
{
    const quint32 head = tagOf("head");
    if (tables.count(head) && tables[head].size() >= 12)
        tables[head].replace(8, 4, QByteArray(4, '\0')); // the whole-file check sum goes here last
    const int n = int(tables.size());
    int selector = 0;
    while ((2 << selector) <= n)
        ++selector;
    QByteArray font;
    put32(font, tables.count(tagOf("CFF ")) ? tagOf("OTTO") : 0x00010000);
    put16(font, n);
    put16(font, 16 << selector);
    put16(font, selector);
    put16(font, 16 * n - (16 << selector));
    qsizetype offset = 12 + 16 * n, headAt = -1;
    for (const auto& [tag, data] : tables) {
        put32(font, tag);
        put32(font, checksum(data));
        put32(font, quint32(offset));
        put32(font, quint32(data.size()));
        if (tag == head)
            headAt = offset;
        offset += (data.size() + 3) & ~qsizetype(3);
    }
    for (const auto& [tag, data] : tables)
        font += data + QByteArray((4 - data.size() % 4) % 4, '\0');
    if (headAt >= 0) {
        char adjust[4];
        qToBigEndian<quint32>(0xB1B0AFBA - checksum(font), adjust);
        font.replace(headAt + 8, 4, adjust, 4);
    }
    return font;
}

/// Where the copy of a face is kept between runs: the user's cache folder, under a name made from what
/// identifies the installed font file's contents (the whole-file check sum and the modification time its
/// 'head' table carries, and the sizes of the tables the copy is made from), the copy's name and the
/// version of the copying below. A font package update changes the name, so a stale copy is never used.
/// Empty when the face has no 'head' table.
QString cachedCopyPath(const QRawFont& face, const QString& family, bool bold)
{
    constexpr int copyVersion = 1; // raise when readableCopy() changes what it writes
    const QByteArray head = face.fontTable("head");
    if (head.size() < 36)
        return {};
    QByteArray id = head.mid(8, 4) + head.mid(20, 16);
    for (const char* tag : {"cmap", "CFF ", "glyf", "GSUB", "name"})
        id += QByteArray::number(face.fontTable(tag).size()) + ',';
    id += family.toUtf8() + (bold ? "|bold|" : "|regular|") + QByteArray::number(copyVersion);
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (dir.isEmpty())
        return {};
    return dir + QStringLiteral("/kelvara/printfonts/") +
           QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex()) +
           QStringLiteral(".otf");
}

QByteArray readCached(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    // A font file starts with its version tag and holds every table its directory names; anything else (a
    // truncated or foreign file) is made again.
    if (!data.startsWith("OTTO") && !data.startsWith(QByteArray("\0\1\0\0", 4)))
        return {};
    const int tables = u16(data, 4);
    if (tables == 0 || 12 + 16 * qsizetype(tables) > data.size())
        return {};
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (qsizetype(u32(data, record + 8)) + qsizetype(u32(data, record + 12)) > data.size())
            return {};
    }
    return data;
}

/// Keeps the copy for the next run. Written to a temporary file and renamed, so two programs starting at
/// once never read half a file; a cache folder that cannot be written only costs the next run the time.
void writeCached(const QString& path, const QByteArray& data)
{
    if (path.isEmpty() || data.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size())
        f.commit();
}

} // namespace

QByteArray readableCopy(const QRawFont& face, const QString& family, bool bold)
{
    // Everything a face may carry but its character map, its names and its glyph substitutions (and a
    // signature, which a copy would break).
    static const char* const kept[] = {"BASE", "CFF ", "CFF2", "GDEF", "GPOS", "HVAR", "JSTF", "MATH",
                                       "MVAR", "OS/2", "STAT", "VORG", "VVAR", "avar", "cvar", "cvt ",
                                       "fpgm", "fvar", "gasp", "glyf", "gvar", "hdmx", "head", "hhea",
                                       "hmtx", "kern", "loca", "maxp", "post", "prep", "vhea", "vmtx"};
    std::map<quint32, QByteArray> tables;
    for (const char* tag : kept) {
        const QByteArray t = face.fontTable(tag);
        if (!t.isEmpty())
            tables.emplace(tagOf(tag), t);
    }
    const bool outlines =
        tables.count(tagOf("CFF ")) || tables.count(tagOf("CFF2")) || tables.count(tagOf("glyf"));
    for (const char* needed : {"head", "hhea", "hmtx", "maxp"})
        if (!tables.count(tagOf(needed)))
            return {};
    const CharMap map = readCharMap(face.fontTable("cmap"));
    if (!outlines || map.empty())
        return {};
    tables.emplace(tagOf("cmap"), cmapTable(readableMap(map)));
    tables.emplace(tagOf("name"), nameTable(face.fontTable("name"), family,
                                            bold ? QStringLiteral("Bold") : QStringLiteral("Regular")));
    return assemble(std::move(tables));
}

QByteArray cachedReadableCopy(const QRawFont& face, const QString& family, bool bold)
{
    const QString path = cachedCopyPath(face, family, bold);
    QByteArray data = readCached(path);
    if (data.isEmpty()) {
        data = readableCopy(face, family, bold);
        writeCached(path, data);
    }
    return data;
}

QString family(const QString& layoutFamily, bool bold)
{
    const QString installed = FontSpec::installedFamily(layoutFamily);
    static QHash<QString, QString> made;
    const QString key = installed + (bold ? QStringLiteral("|bold") : QStringLiteral("|regular"));
    const auto known = made.constFind(key);
    if (known != made.cend())
        return *known;

    QString result = installed;
    QFont wanted(installed);
    wanted.setBold(bold);
    const QRawFont face = QRawFont::fromFont(wanted);
    if (face.isValid() && face.familyName() == installed) {
        const QString copyName = QStringLiteral("Kelvara Print ") + installed;
        const bool boldCopy = face.weight() >= QFont::DemiBold;
        const QByteArray data = cachedReadableCopy(face, copyName, boldCopy);
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(copyName))
            result = copyName;
    }
    made.insert(key, result);
    return result;
}

} // namespace PrintFonts
