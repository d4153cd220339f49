#include "db/resultset.h"

#include "db/errors.h"
#include "db/nameorder.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>
#include <sys/mman.h>

namespace {

// Each value is a tag byte and its payload. Integers and lengths are zigzag varints; a real that is a
// whole number of ten-thousandths (every stored amount) is kept as that number, which gives back the
// very same double, in a few bytes instead of eight. Text stays in the engine's UTF-8.
// A text that repeats down its column (a date, a product's name, a customer) is kept once, in the result's
// shared texts, and a row holds its number instead (Shared).
enum Tag : char { Null = 0, Int = 1, Real = 2, Decimal = 3, Text = 4, Blob = 5, Shared = 6 };

constexpr double DecimalScale = 10000.0;

uint64_t zigzag(int64_t v)
{
    return (uint64_t(v) << 1) ^ uint64_t(v >> 63);
}

int64_t unzigzag(uint64_t u)
{
    return int64_t(u >> 1) ^ -int64_t(u & 1);
}

char* putVarint(char* p, uint64_t u)
{
    while (u >= 0x80) {
        *p++ = char(u | 0x80);
        u >>= 7;
    }
    *p++ = char(u);
    return p;
}

const char* getVarint(const char* p, uint64_t* out)
{
    uint64_t u = 0;
    int shift = 0;
    while (true) {
        const auto b = static_cast<unsigned char>(*p++);
        u |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            break;
        shift += 7;
    }
    *out = u;
    return p;
}

// The whole number of ten-thousandths a real stands for, when dividing it back gives the same double.
bool asDecimal(double d, int64_t* out)
{
    const double scaled = d * DecimalScale;
    // Adding and taking away 1.5 × 2^52 rounds to a whole number (ties to even) below 2^51, inline.
    constexpr double Rounder = 6755399441055744.0;
    if (!(std::fabs(scaled) < 2.0e15))
        return false;
    const double r = (scaled + Rounder) - Rounder;
    if (r / DecimalScale != d || (r == 0 && std::signbit(d)))
        return false;
    *out = int64_t(r);
    return true;
}

// Most texts of a row are short: copied with a few moves instead of a call.
void copyBytes(char* to, const char* from, uint32_t n)
{
    if (n >= 8 && n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 16) {
        std::memcpy(to, from, n);
    } else {
        for (uint32_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

const char* skip(const char* p)
{
    uint64_t u;
    switch (*p) {
    case Null:
        return p + 1;
    case Real:
        return p + 9;
    case Int:
    case Decimal:
    case Shared:
        return getVarint(p + 1, &u);
    default: {
        const char* data = getVarint(p + 1, &u);
        return data + u;
    }
    }
}

QVariant decode(const char* p)
{
    uint64_t u;
    switch (*p) {
    case Null:
        return {};
    case Int:
        getVarint(p + 1, &u);
        return qint64(unzigzag(u));
    case Real: {
        double d;
        std::memcpy(&d, p + 1, 8);
        return d;
    }
    case Decimal:
        getVarint(p + 1, &u);
        return double(unzigzag(u)) / DecimalScale;
    case Text: {
        const char* data = getVarint(p + 1, &u);
        return QString::fromUtf8(data, qsizetype(u));
    }
    default: {
        const char* data = getVarint(p + 1, &u);
        return QByteArray(data, qsizetype(u));
    }
    }
}

// A value as a footer reads it (Money::fromVariant), in ten-thousandths. Throws ConversionError.
int64_t cellMoney(const ResultSet::Cell& cell)
{
    switch (cell.type) {
    case ResultSet::Cell::Type::Null:
        return 0;
    case ResultSet::Cell::Type::Integer:
        return Money::fromInt(cell.integer).raw();
    case ResultSet::Cell::Type::Real:
        return Money::fromReal(cell.real).raw();
    default:
        return Money::fromVariant(QString::fromUtf8(cell.data, qsizetype(cell.size))).raw();
    }
}

} // namespace

int64_t ResultSet::moneyOf(const char* field) const
{
    switch (*field) {
    case Null:
        return 0;
    case Decimal: {
        // The ten-thousandths themselves: what Money::fromReal gives back for the double they stand for.
        uint64_t u;
        getVarint(field + 1, &u);
        return unzigzag(u);
    }
    default:
        return Money::fromVariant(valueOf(field)).raw();
    }
}

QVariant ResultSet::valueOf(const char* field) const
{
    if (*field != Shared)
        return decode(field);
    const std::string_view t = bytesOf(field);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

std::string_view ResultSet::bytesOf(const char* field) const
{
    uint64_t n;
    const char* data = getVarint(field + 1, &n);
    if (*field != Shared)
        return std::string_view(data, size_t(n));
    const Span& s = m_shared[size_t(n)];
    return std::string_view(m_sharedBytes).substr(s.offset, s.size);
}

namespace {

// A quick hash of a short text: eight bytes at a time, multiplied and folded.
size_t quickHash(std::string_view t)
{
    uint64_t h = uint64_t(t.size()) * 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= t.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, t.data() + i, 8);
        h = (h ^ v) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    uint64_t v = 0;
    std::memcpy(&v, t.data() + i, t.size() - i);
    h = (h ^ v) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 32));
}

} // namespace

uint32_t ResultSet::share(int column, const char* data, uint32_t size)
{
    Sharing& c = m_sharing[size_t(column)];
    if (!c.on || size < 3 || size > 255)
        return None;
    const std::string_view text(data, size);
    // Most often the text is the one the row before had.
    if (c.last != None) {
        const Span& s = m_shared[c.last];
        if (std::string_view(m_sharedBytes).substr(s.offset, s.size) == text) {
            ++c.hits;
            return c.last;
        }
    }
    const size_t hash = quickHash(text);
    if (m_shared.size() * 2 >= m_slots.size()) {
        m_slots.assign(std::max<size_t>(4096, m_slots.size() * 2), None);
        for (uint32_t id = 0; id < m_shared.size(); ++id) {
            const Span& s = m_shared[id];
            size_t i = quickHash(std::string_view(m_sharedBytes).substr(s.offset, s.size));
            for (i &= m_slots.size() - 1; m_slots[i] != None; i = (i + 1) & (m_slots.size() - 1)) {
            }
            m_slots[i] = id;
        }
    }
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    for (; m_slots[i] != None; i = (i + 1) & mask) {
        const Span& s = m_shared[m_slots[i]];
        if (std::string_view(m_sharedBytes).substr(s.offset, s.size) == text) {
            ++c.hits;
            return c.last = m_slots[i];
        }
    }
    // A column whose texts hardly repeat (document numbers) keeps them in its rows.
    if (++c.misses >= 4096 && c.misses > 2 * c.hits) {
        c.on = false;
        return None;
    }
    m_slots[i] = uint32_t(m_shared.size());
    m_shared.push_back({uint32_t(m_sharedBytes.size()), size});
    m_sharedBytes.append(text);
    return c.last = m_slots[i];
}

namespace {} // namespace

void ResultSet::Kept::add(int64_t value, int sign)
{
    if (sign > 0 ? __builtin_add_overflow(raw, value, &raw) : __builtin_sub_overflow(raw, value, &raw))
        failed = true;
}

void ResultSet::keepTotals(const QStringList& fields)
{
    for (const QString& f : fields)
        for (int c = 0; c < columnCount(); ++c)
            if (m_names[c].compare(f, Qt::CaseInsensitive) == 0) {
                if (!keepsTotal(c))
                    m_kept.push_back(Kept{c});
                break;
            }
}

void ResultSet::keepTotal(int column, Money total)
{
    if (!keepsTotal(column))
        m_kept.push_back(Kept{column, total.raw()});
}

bool ResultSet::keepsTotal(int column) const
{
    return std::any_of(m_kept.begin(), m_kept.end(), [column](const Kept& k) { return k.column == column; });
}

std::optional<Money> ResultSet::keptTotal(int column) const
{
    for (const Kept& k : m_kept)
        if (k.column == column)
            return k.failed ? std::nullopt : std::optional<Money>(Money::fromRaw(k.raw));
    return std::nullopt;
}

void ResultSet::countRow(const char* row, int sign)
{
    if (m_kept.empty())
        return;
    if (sign < 0)
        ++m_rowsReadForTotals;
    const char* p = row;
    for (int c = 0; c < columnCount(); ++c) {
        for (Kept& k : m_kept) {
            if (k.column != c || k.failed)
                continue;
            try {
                k.add(moneyOf(p), sign);
            } catch (const ConversionError&) {
                k.failed = true;
            }
        }
        p = skip(p);
    }
}

ResultSet::Chunk::Chunk(size_t size) : m_size(size)
{
    // Filled front to back at once: the pages are mapped in one step rather than one fault each.
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<char*>(p);
}

ResultSet::Chunk::~Chunk()
{
    if (m_data)
        munmap(m_data, m_size);
}

ResultSet::ResultSet(QStringList names)
    : m_names(std::move(names)), m_cells(size_t(m_names.size())), m_utf8(size_t(m_names.size())),
      m_sharing(size_t(m_names.size()))
{}

ResultSet::~ResultSet() = default;

uint32_t ResultSet::store(const Cell* cells)
{
    const int n = columnCount();
    // Room for the row at its largest; it is written in one pass and takes only what it needs.
    size_t bound = 0;
    for (int c = 0; c < n; ++c)
        bound +=
            cells[c].type == Cell::Type::Text || cells[c].type == Cell::Type::Blob ? 6 + cells[c].size : 11;
    uint32_t where = 0;
    char* const start = reserve(bound, &where);
    char* p = start;
    for (int c = 0; c < n; ++c) {
        const Cell& cell = cells[c];
        switch (cell.type) {
        case Cell::Type::Null:
            *p++ = Null;
            break;
        case Cell::Type::Integer:
            *p++ = Int;
            p = putVarint(p, zigzag(cell.integer));
            break;
        case Cell::Type::Real: {
            int64_t k;
            if (asDecimal(cell.real, &k)) {
                *p++ = Decimal;
                p = putVarint(p, zigzag(k));
            } else {
                *p++ = Real;
                std::memcpy(p, &cell.real, 8);
                p += 8;
            }
            break;
        }
        case Cell::Type::Text:
            if (const uint32_t id = share(c, cell.data, cell.size); id != None) {
                *p++ = Shared;
                p = putVarint(p, id);
                break;
            }
            [[fallthrough]];
        case Cell::Type::Blob:
            *p++ = cell.type == Cell::Type::Text ? Text : Blob;
            p = putVarint(p, cell.size);
            copyBytes(p, cell.data, cell.size);
            p += cell.size;
            break;
        }
    }
    m_used += size_t(p - start);
    return where;
}

char* ResultSet::reserve(size_t bound, uint32_t* where)
{
    if (m_chunks.empty() || m_used + bound > m_chunks.back().size() || m_used >= (size_t(1) << OffsetBits)) {
        if (m_chunks.size() == MostChunks)
            throw std::bad_alloc();
        const size_t next =
            m_chunks.empty() ? FirstChunk : std::min(m_chunks.back().size() * 2, LargestChunk);
        m_chunks.emplace_back(std::max(next, bound));
        m_used = 0;
    }
    *where = (uint32_t(m_chunks.size() - 1) << OffsetBits) | uint32_t(m_used);
    return m_chunks.back().data() + m_used;
}

void ResultSet::setInteger(int row, const std::vector<int>& columns, int64_t value)
{
    const char* const begin = locate(row);
    countRow(begin, -1);
    const char* end = begin;
    for (int c = 0; c < columnCount(); ++c)
        end = skip(end);
    uint32_t where = 0;
    // The old row stays where it is (chunks are never moved), so it can be copied from.
    char* const start = reserve(size_t(end - begin) + 11 * columns.size(), &where);
    char* p = start;
    const char* from = begin;
    for (int c = 0; c < columnCount(); ++c) {
        const char* next = skip(from);
        if (std::find(columns.begin(), columns.end(), c) != columns.end()) {
            *p++ = Int;
            p = putVarint(p, zigzag(value));
        } else {
            std::memcpy(p, from, size_t(next - from));
            p += next - from;
        }
        from = next;
    }
    m_used += size_t(p - start);
    m_rows[size_t(row)] = where;
    countRow(start, 1);
}

const char* ResultSet::locate(int row) const
{
    const uint32_t w = m_rows[size_t(row)];
    return m_chunks[size_t(w >> OffsetBits)].data() + (w & ((uint32_t(1) << OffsetBits) - 1));
}

void ResultSet::appendCells(const Cell* cells)
{
    m_rows.push_back(store(cells));
    for (Kept& k : m_kept) {
        if (k.failed)
            continue;
        try {
            k.add(cellMoney(cells[k.column]), 1);
        } catch (const ConversionError&) {
            k.failed = true;
        }
    }
}

void ResultSet::appendRow(const QVariant* values)
{
    // The cells a QVariant row stands for: the same the engine hands out for the stored value.
    for (int c = 0; c < columnCount(); ++c) {
        const QVariant& v = values[c];
        Cell& cell = m_cells[size_t(c)];
        cell = Cell{};
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            cell.type = Cell::Type::Integer;
            cell.integer = v.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            cell.type = Cell::Type::Real;
            cell.real = v.toDouble();
            break;
        case QMetaType::QByteArray:
            m_utf8[size_t(c)] = v.toByteArray();
            cell.type = Cell::Type::Blob;
            break;
        default:
            m_utf8[size_t(c)] = v.toString().toUtf8();
            cell.type = Cell::Type::Text;
            break;
        }
        if (cell.type == Cell::Type::Text || cell.type == Cell::Type::Blob) {
            cell.data = m_utf8[size_t(c)].constData();
            cell.size = uint32_t(m_utf8[size_t(c)].size());
        }
    }
    appendCells(m_cells.data());
}

void ResultSet::replaceRow(int row, const QVariantList& values)
{
    countRow(locate(row), -1);
    appendRow(values.constData());
    m_rows[size_t(row)] = m_rows.back();
    m_rows.pop_back();
}

void ResultSet::removeRow(int row)
{
    countRow(locate(row), -1);
    m_rows.erase(m_rows.begin() + row);
}

QVariant ResultSet::value(int row, int column) const
{
    const char* p = locate(row);
    for (int i = 0; i < column; ++i)
        p = skip(p);
    return valueOf(p);
}

QVariantList ResultSet::row(int row) const
{
    QVariantList out;
    const char* p = locate(row);
    for (int i = 0; i < columnCount(); ++i) {
        out.append(valueOf(p));
        p = skip(p);
    }
    return out;
}

QByteArray ResultSet::rowBytes(int row) const
{
    const char* begin = locate(row);
    const char* end = begin;
    for (int i = 0; i < columnCount(); ++i)
        end = skip(end);
    return QByteArray(begin, end - begin);
}

namespace {

// A row's sort key, small enough to sort a million of them in the cache: the value's class, an
// order-keeping 64-bit prefix of the value, and where to look when the prefixes tie.
struct SortKey
{
    uint64_t prefix;
    uint32_t position;
    uint8_t rank; // 0 null, 1 number, 2 text, 3 bytes
    /// Equal prefixes mean equal values: the field need not be read again when they tie.
    bool decided;
};
static_assert(sizeof(SortKey) == 16);

uint64_t orderedBits(double d)
{
    if (d == 0)
        d = 0; // -0 and 0 are one value
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return (u & (uint64_t(1) << 63)) ? ~u : u | (uint64_t(1) << 63);
}

// A number read from a packed field: integers exactly, reals as doubles.
struct Number
{
    bool isInteger;
    int64_t integer;
    double real;
};

Number readNumber(const char* p)
{
    uint64_t u;
    switch (*p) {
    case Int:
        getVarint(p + 1, &u);
        return {true, unzigzag(u), double(unzigzag(u))};
    case Decimal:
        getVarint(p + 1, &u);
        return {false, 0, double(unzigzag(u)) / DecimalScale};
    default: {
        double d;
        std::memcpy(&d, p + 1, 8);
        return {false, 0, d};
    }
    }
}

int compareNumbers(const char* a, const char* b)
{
    const Number x = readNumber(a), y = readNumber(b);
    if (x.isInteger && y.isInteger)
        return x.integer < y.integer ? -1 : (x.integer > y.integer ? 1 : 0);
    if (x.isInteger != y.isInteger) {
        // An integer against a real compares by value, without losing the integer's low digits.
        const int64_t i = x.isInteger ? x.integer : y.integer;
        const double r = x.isInteger ? y.real : x.real;
        int c;
        if (std::isnan(r))
            c = 1;
        else if (r >= 9.3e18)
            c = -1;
        else if (r <= -9.3e18)
            c = 1;
        else {
            const double whole = std::floor(r);
            const auto wi = int64_t(whole);
            c = i < wi ? -1 : (i > wi ? 1 : (whole < r ? -1 : 0));
        }
        return x.isInteger ? c : -c;
    }
    return x.real < y.real ? -1 : (x.real > y.real ? 1 : 0);
}

int compareBytes(std::string_view a, std::string_view b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

SortKey makeKey(const char* field, std::string_view bytes, uint32_t position)
{
    SortKey k{0, position, 0, true};
    switch (*field) {
    case Null:
        break;
    case Int:
    case Real:
    case Decimal: {
        k.rank = 1;
        const Number v = readNumber(field);
        k.prefix = orderedBits(v.real);
        // An integer beyond 2^53 may share its double with its neighbours.
        constexpr int64_t Exact = int64_t(1) << 53;
        k.decided = !v.isInteger || (v.integer > -Exact && v.integer < Exact);
        break;
    }
    default: {
        k.rank = *field == Blob ? 3 : 2;
        unsigned char head[8] = {};
        std::memcpy(head, bytes.data(), std::min<size_t>(bytes.size(), 8));
        for (unsigned char b : head)
            k.prefix = (k.prefix << 8) | b;
        k.decided = false;
        break;
    }
    }
    return k;
}

/// Orders two keys; fieldOf reads a key's field again when their prefixes tie and do not decide, bytesOf
/// its text or bytes.
template <typename FieldOf, typename BytesOf>
int compareKeys(const SortKey& a, const SortKey& b, const FieldOf& fieldOf, const BytesOf& bytesOf)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    // Rounding an integer to a double keeps its order, so differing prefixes decide for numbers too.
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    if (a.rank == 0 || (a.decided && b.decided))
        return 0;
    if (a.rank == 1)
        return compareNumbers(fieldOf(a), fieldOf(b));
    return compareBytes(bytesOf(a), bytesOf(b));
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Gives each text key the place of its text in the order of names (nameorder.h) as its prefix, texts the
// collation holds equal in the order of their bytes, so the prefixes alone decide between texts. The order
// is kept for the process: only a text never placed before costs a collation key.
template <typename BytesOf> void rankByName(std::vector<SortKey>& keys, const BytesOf& textOf)
{
    nameorder::Places places;
    std::vector<std::string_view> unknown;
    for (SortKey& k : keys) {
        if (k.rank != 2)
            continue;
        const std::string_view text = textOf(k);
        k.prefix = places.find(text);
        k.decided = true;
        if (k.prefix == nameorder::Places::None)
            unknown.push_back(text);
    }
    if (!unknown.empty()) {
        places.add(unknown);
        for (SortKey& k : keys)
            if (k.rank == 2 && k.prefix == nameorder::Places::None)
                k.prefix = places.find(textOf(k));
    }
    for (SortKey& k : keys)
        if (k.rank == 2)
            k.prefix = places.place(uint32_t(k.prefix));
}

} // namespace

int ResultSet::sortBy(int column, bool descending, int trackRow, bool byName)
{
    const size_t n = m_rows.size();
    std::vector<SortKey> keys;
    keys.reserve(n);
    // A column that holds Chinese is a column of names to the shop. One of ASCII alone (numbers, codes,
    // dates) keeps the byte order: a collation key for each of a million document numbers would cost
    // more than the whole sort.
    bool names = byName;
    for (size_t i = 0; i < n; ++i) {
        const char* p = locate(int(i));
        for (int c = 0; c < column; ++c)
            p = skip(p);
        const bool text = *p == Text || *p == Blob || *p == Shared;
        keys.push_back(makeKey(p, text ? bytesOf(p) : std::string_view(), uint32_t(i)));
        if (!names && keys.back().rank == 2)
            names = !isAscii(bytesOf(p));
    }
    // The keys hold no pointer, to stay small: a field is found again from the row's position.
    const auto fieldOf = [this, column](const SortKey& k) {
        const char* p = locate(int(k.position));
        for (int c = 0; c < column; ++c)
            p = skip(p);
        return p;
    };
    const auto textOf = [this, &fieldOf](const SortKey& k) { return bytesOf(fieldOf(k)); };
    if (names)
        rankByName(keys, textOf);
    // The old position breaks ties, so equal keys keep their order in both directions.
    std::sort(keys.begin(), keys.end(), [descending, &fieldOf, &textOf](const SortKey& a, const SortKey& b) {
        const int c = compareKeys(a, b, fieldOf, textOf);
        if (c)
            return descending ? c > 0 : c < 0;
        return a.position < b.position;
    });
    // The prefixes have done their work: they take the rows' places, so the index needs no second copy.
    int tracked = -1;
    for (size_t i = 0; i < n; ++i) {
        keys[i].prefix = m_rows[keys[i].position];
        if (int(keys[i].position) == trackRow)
            tracked = int(i);
    }
    for (size_t i = 0; i < n; ++i)
        m_rows[i] = uint32_t(keys[i].prefix);
    return tracked;
}
