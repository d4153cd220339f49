#include "db/nameorder.h"

#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <mutex>
#include <string>

namespace nameorder {

QCollator collator()
{
    return QCollator(QLocale(QLocale::Chinese, QLocale::China));
}

namespace {

/// Every text placed so far: its bytes in one buffer, found through an open-addressing table of ids, and
/// the order of all of them. A shop's hundred thousand names take a few megabytes.
class KnownTexts
{
public:
    static constexpr uint32_t None = Places::None;

    uint32_t find(std::string_view text) const
    {
        if (m_slots.empty())
            return None;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = std::hash<std::string_view>()(text) & mask;; i = (i + 1) & mask) {
            const uint32_t id = m_slots[i];
            if (id == None || textOf(id) == text)
                return id;
        }
    }

    /// Places the texts not yet known among the others.
    void add(const std::vector<std::string_view>& texts)
    {
        const uint32_t first = uint32_t(m_spans.size());
        for (std::string_view t : texts) {
            if (find(t) != None)
                continue;
            m_spans.push_back({uint32_t(m_bytes.size()), uint32_t(t.size())});
            m_bytes.append(t);
            grow();
            insert(uint32_t(m_spans.size() - 1));
        }
        const uint32_t count = uint32_t(m_spans.size());
        if (count == first)
            return;
        // A few new texts go in by halving the order with the collator; many are put in order once by their
        // collation keys, with every other text.
        const QCollator c = collator();
        const auto before = [&](uint32_t a, uint32_t b) {
            const int r = c.compare(qtext(a), qtext(b));
            return r ? r < 0 : textOf(a) < textOf(b);
        };
        if (count - first <= 64) {
            for (uint32_t id = first; id < count; ++id)
                m_order.insert(std::upper_bound(m_order.begin(), m_order.end(), id, before), id);
        } else {
            m_order = sortAll(c, count);
        }
        m_place.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            m_place[m_order[i]] = i;
    }

    uint32_t place(uint32_t id) const { return m_place[id]; }

private:
    /// Every text's id in the order of names. The collation keys of a hundred thousand names would take
    /// more memory than the names themselves: the ids are sorted in runs by the keys of a run at a time,
    /// and the runs merged with the keys of their heads alone (each key is made twice).
    std::vector<uint32_t> sortAll(const QCollator& c, uint32_t count) const
    {
        constexpr uint32_t Run = 8192;
        std::vector<uint32_t> ids(count);
        for (uint32_t id = 0; id < count; ++id)
            ids[id] = id;
        std::vector<std::pair<uint32_t, uint32_t>> runs; // [begin, end) in ids
        for (uint32_t begin = 0; begin < count; begin += Run) {
            const uint32_t end = std::min(count, begin + Run);
            std::vector<QCollatorSortKey> keys;
            keys.reserve(end - begin);
            for (uint32_t id = begin; id < end; ++id)
                keys.push_back(c.sortKey(qtext(id)));
            std::sort(ids.begin() + begin, ids.begin() + end, [&](uint32_t a, uint32_t b) {
                const int r = keys[a - begin].compare(keys[b - begin]);
                return r ? r < 0 : textOf(a) < textOf(b);
            });
            runs.emplace_back(begin, end);
        }
        if (runs.size() == 1)
            return ids;
        struct Head
        {
            QCollatorSortKey key;
            uint32_t id;
            size_t run;
        };
        const auto later = [this](const Head& a, const Head& b) {
            const int r = a.key.compare(b.key);
            return r ? r > 0 : textOf(a.id) > textOf(b.id);
        };
        std::vector<Head> heads;
        for (size_t r = 0; r < runs.size(); ++r) {
            const uint32_t id = ids[runs[r].first++];
            heads.push_back({c.sortKey(qtext(id)), id, r});
        }
        std::make_heap(heads.begin(), heads.end(), later);
        std::vector<uint32_t> order;
        order.reserve(count);
        while (!heads.empty()) {
            std::pop_heap(heads.begin(), heads.end(), later);
            Head& h = heads.back();
            order.push_back(h.id);
            auto& [next, end] = runs[h.run];
            if (next < end) {
                h.id = ids[next++];
                h.key = c.sortKey(qtext(h.id));
                std::push_heap(heads.begin(), heads.end(), later);
            } else {
                heads.pop_back();
            }
        }
        return order;
    }

public:
private:
    struct Span
    {
        uint32_t offset;
        uint32_t size;
    };
    std::string_view textOf(uint32_t id) const
    {
        return std::string_view(m_bytes).substr(m_spans[id].offset, m_spans[id].size);
    }
    QString qtext(uint32_t id) const
    {
        const std::string_view t = textOf(id);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    void insert(uint32_t id)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = std::hash<std::string_view>()(textOf(id)) & mask;
        while (m_slots[i] != None)
            i = (i + 1) & mask;
        m_slots[i] = id;
    }
    // Keeps the table at most half full.
    void grow()
    {
        if (m_spans.size() * 2 <= m_slots.size())
            return;
        m_slots.assign(std::max<size_t>(1024, m_slots.size() * 2), None);
        for (uint32_t id = 0; id < m_spans.size() - 1; ++id)
            insert(id);
    }

    std::string m_bytes;
    std::vector<Span> m_spans;
    std::vector<uint32_t> m_slots;
    std::vector<uint32_t> m_order; // ids in the order of names
    std::vector<uint32_t> m_place; // by id: its index in m_order
};

} // namespace

namespace {

std::mutex& orderLock()
{
    static std::mutex lock;
    return lock;
}

KnownTexts& known()
{
    static KnownTexts texts;
    return texts;
}

} // namespace

Places::Places()
{
    orderLock().lock();
}

Places::~Places()
{
    orderLock().unlock();
}

uint32_t Places::find(std::string_view text) const
{
    return known().find(text);
}

void Places::add(const std::vector<std::string_view>& texts)
{
    known().add(texts);
}

uint32_t Places::place(uint32_t id) const
{
    return known().place(id);
}

} // namespace nameorder
