#include "masterdata/pinyin.h"

#include "db/errors.h"

#include <QHash>
#include <QStringTokenizer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <string_view>
#include <vector>

// The reading tables, compiled in from data/pinyin_initials.txt and data/pinyin_phrases.txt (see
// cmake/EmbedData.cmake).
extern const unsigned char kelvaraPinyinInitials[];
extern const std::size_t kelvaraPinyinInitialsSize;
extern const unsigned char kelvaraPinyinPhrases[];
extern const std::size_t kelvaraPinyinPhrasesSize;

namespace {

constexpr int LeadFirst = 0x81;
constexpr int LeadLast = 0xFE;
constexpr int TrailFirst = 0x40;
constexpr int TrailLast = 0xFE;
constexpr int Columns = TrailLast - TrailFirst + 1;
constexpr int Rows = LeadLast - LeadFirst + 1;

/// The initial letter of every double-byte GBK character, or 0 where there is none.
class ReadingTable
{
public:
    ReadingTable()
    {
        m_letters.fill(0);
        const std::string_view text(reinterpret_cast<const char*>(kelvaraPinyinInitials),
                                    kelvaraPinyinInitialsSize);
        int row = 0;
        std::size_t pos = 0;
        while (pos < text.size() && row < Rows) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            if (line.empty() || line.front() == '#')
                continue;
            // A line of the wrong width would shift every reading after it: leave the row empty.
            if (line.size() == std::size_t(Columns)) {
                for (int col = 0; col < Columns; ++col) {
                    const char c = line[col];
                    if (c >= 'A' && c <= 'Z')
                        m_letters[row * Columns + col] = c;
                }
            }
            ++row;
        }
    }

    char initial(int lead, int trail) const
    {
        if (lead < LeadFirst || lead > LeadLast || trail < TrailFirst || trail > TrailLast)
            return 0;
        return m_letters[(lead - LeadFirst) * Columns + (trail - TrailFirst)];
    }

private:
    std::array<char, Rows * Columns> m_letters;
};

const ReadingTable& readingTable()
{
    static const ReadingTable table;
    return table;
}

/// The words whose characters read otherwise than alone (银行 YH, where 行 alone is X), by first character,
/// the longest word of each first character first.
class PhraseTable
{
public:
    struct Word
    {
        std::u32string rest; // the characters after the first
        QString initials;    // one letter a character
    };

    PhraseTable()
    {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(kelvaraPinyinPhrases),
                                               qsizetype(kelvaraPinyinPhrasesSize));
        for (QStringView line : QStringTokenizer(text, u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            const qsizetype blank = line.indexOf(u' ');
            if (blank < 0)
                continue;
            const QList<uint> chars = line.left(blank).toUcs4();
            const QStringView initials = line.mid(blank + 1).trimmed();
            // A word whose initials do not match its length would shift every letter after it: skip it.
            if (chars.size() < 2 || initials.size() != chars.size())
                continue;
            m_words[char32_t(chars.front())].push_back(
                {std::u32string(chars.begin() + 1, chars.end()), initials.toString()});
        }
        for (std::vector<Word>& words : m_words)
            std::stable_sort(words.begin(), words.end(),
                             [](const Word& a, const Word& b) { return a.rest.size() > b.rest.size(); });
    }

    /// The longest word that starts at text[at], or null.
    const Word* match(const std::u32string& text, std::size_t at) const
    {
        const auto it = m_words.constFind(text[at]);
        if (it == m_words.cend())
            return nullptr;
        const std::u32string_view after = std::u32string_view(text).substr(at + 1);
        for (const Word& w : *it) {
            if (after.starts_with(w.rest))
                return &w;
        }
        return nullptr;
    }

private:
    QHash<char32_t, std::vector<Word>> m_words;
};

const PhraseTable& phraseTable()
{
    static const PhraseTable table;
    return table;
}

/// Encodes single characters into GBK through the C library's converter.
class GbkEncoder
{
public:
    GbkEncoder() : m_cd(iconv_open("GBK", "UTF-8"))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw ConversionError(QStringLiteral("系统缺少GBK编码转换，无法生成拼音码！"));
    }
    ~GbkEncoder() { iconv_close(m_cd); }
    GbkEncoder(const GbkEncoder&) = delete;
    GbkEncoder& operator=(const GbkEncoder&) = delete;

    /// The GBK bytes of one character (one or two), or an empty array when GBK has no such character.
    QByteArray encode(char32_t ucs4)
    {
        const QByteArray utf8 = QString::fromUcs4(&ucs4, 1).toUtf8();
        char out[8];
        char* in = const_cast<char*>(utf8.constData());
        std::size_t inLeft = std::size_t(utf8.size());
        char* outPtr = out;
        std::size_t outLeft = sizeof out;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &in, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || inLeft != 0)
            return {};
        return QByteArray(out, int(outPtr - out));
    }

private:
    iconv_t m_cd;
};

bool isAsciiLetterOrDigit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// Numbered-list signs (lead 0xA2): the number each stands for, or nothing.
QString numberedSign(int trail)
{
    struct Run
    {
        int first, last;
    };
    // ⅰ-ⅹ, ⒈-⒛, ⑴-⒇, ①-⑩, ㈠-㈩, Ⅰ-Ⅻ
    static constexpr Run runs[] = {{0xA1, 0xAA}, {0xB1, 0xC4}, {0xC5, 0xD8},
                                   {0xD9, 0xE2}, {0xE5, 0xEE}, {0xF1, 0xFC}};
    for (const Run& r : runs) {
        if (trail >= r.first && trail <= r.last)
            return QString::number(trail - r.first + 1);
    }
    return {};
}

/// Greek letters (lead 0xA6), capital or small: their Latin spelling in upper case, or nothing.
QString greekLetter(int trail)
{
    static constexpr const char* latin[24] = {"A", "B", "G", "D", "E", "Z", "E", "TH", "I",  "K",  "L",  "M",
                                              "N", "X", "O", "P", "R", "S", "T", "U",  "PH", "KH", "PS", "O"};
    int index = -1;
    if (trail >= 0xA1 && trail <= 0xB8)
        index = trail - 0xA1;
    else if (trail >= 0xC1 && trail <= 0xD8)
        index = trail - 0xC1;
    return index < 0 ? QString() : QString::fromLatin1(latin[index]);
}

} // namespace

QString pinyinInitials(const QString& text, PinyinOptions options, int maxLength)
{
    const ReadingTable& table = readingTable();
    const PhraseTable& phrases = phraseTable();
    GbkEncoder gbk;
    const QString unread = options.replaceUnread ? QStringLiteral("?") : QString();

    // A lone surrogate stays a character of its own, as it is no character of GBK.
    std::u32string chars;
    chars.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ucs4 = text.at(i).unicode();
        if (QChar::isHighSurrogate(ucs4) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ucs4 = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        chars.push_back(ucs4);
    }

    QString result;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t ucs4 = chars[i];
        // A word read as a whole comes before its characters' own readings.
        if (ucs4 >= 0x80) {
            if (const PhraseTable::Word* word = phrases.match(chars, i)) {
                result += word->initials;
                i += word->rest.size();
                continue;
            }
        }

        // One byte in GBK: ASCII, plus the euro sign at 0x80.
        if (ucs4 < 0x80) {
            if (options.keepOthers || isAsciiLetterOrDigit(ucs4))
                result += QChar(ucs4).toUpper();
            continue;
        }
        const QByteArray bytes = gbk.encode(ucs4);
        if (bytes.size() == 1) {
            if (options.keepOthers)
                result += QString::fromUcs4(&ucs4, 1);
            continue;
        }
        if (bytes.size() != 2) {
            // Not in GBK at all (a character the shop's code page cannot hold): no reading.
            result += unread;
            continue;
        }

        const int lead = quint8(bytes[0]);
        const int trail = quint8(bytes[1]);
        if (lead == 0xA2) {
            result += trail >= 0xA1 ? numberedSign(trail) : unread;
        } else if (lead == 0xA3) {
            // Full-width signs become their half-width form, keeping their case.
            if (trail < 0xA1) {
                result += unread;
                continue;
            }
            const char32_t half = char32_t(trail - 0x80);
            if (options.keepOthers || isAsciiLetterOrDigit(half))
                result += QChar(half);
        } else if (lead == 0xA6) {
            result += greekLetter(trail);
        } else if (const char letter = table.initial(lead, trail)) {
            result += QLatin1Char(letter);
        } else {
            result += unread;
        }
    }
    return result.left(qMax(0, maxLength));
}

QString pinyinInitials(const QString& name)
{
    return pinyinInitials(name, PinyinOptions{}, 255);
}
