#include "masterdata/pinyin.h"
#include "testutil/qtprint.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

struct Case
{
    const char* name;
    const char* code;
};

// The product-code form: initials, characters without a reading dropped, blanks and signs kept.
TEST(PinyinInitials, ProposesProductCodes)
{
    const Case cases[] = {
        {"中国", "ZG"},
        {"可乐 330ml", "KL 330ML"},
        {"Ab1", "AB1"},
        {"", ""},
        // Readings fixed for names: 长 as in 董事长, 乐 as in 可乐 (a word may still read them otherwise).
        {"长", "Z"},
        {"乐", "L"},
        {"董事长", "DSZ"},
        {"快乐", "KL"},
        // The reading a goods name means, not Unihan's first or most frequent one.
        {"番茄酱", "FQJ"},
        {"咳嗽糖浆", "KSTJ"},
        {"果脯", "GF"},
        {"调味品", "TWP"},
        {"豆豉鲮鱼", "DCLY"},
        {"桑葚干", "SSG"},
        {"蛤蜊", "GL"},
        // Unihan counts the erhua 儿 (r) and the interjection 呵 (ā) most often.
        {"儿童牙膏", "ETYG"},
        {"呵护", "HH"},
        // Full-width signs turn half-width but keep their case.
        {"ａｂ１", "ab1"},
        {"ＡＢ", "AB"},
        {"雪碧（大）", "XB(D)"},
        // Numbered-list signs give their numbers.
        {"①②", "12"},
        {"Ⅻ", "12"},
        {"ⅹ", "10"},
        {"⒛", "20"},
        {"⑴", "1"},
        {"㈩", "10"},
        // Greek letters, capital and small, in Latin spelling.
        {"Θ", "TH"},
        {"θ", "TH"},
        {"αΩ", "AO"},
        {"Ψ", "PS"},
        // No reading: dropped. 兙 is a GBK character Unihan gives no Mandarin reading; ★ and Ж are signs
        // outside the reading table; 😀 and 𠀀 are not in GBK at all.
        {"兙中", "Z"},
        {"★特价", "TJ"},
        {"Ж", ""},
        {"😀茶", "C"},
        {"𠀀", ""},
        // Signs in the single-byte range are kept as they are.
        {"a-b_c/d", "A-B_C/D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pinyinInitials(QString::fromUtf8(c.name)), QString::fromUtf8(c.code)) << c.name;
}

// A character whose reading depends on its word reads as the word wants; the longest word at a position
// wins, and a word's letters count once however it is cut at the end.
TEST(PinyinInitials, ReadsCharactersAsTheirWordWants)
{
    const Case cases[] = {
        {"银行卡", "YHK"},
        {"汤匙", "TC"},
        {"钥匙", "YS"},
        {"钥匙扣", "YSK"},
        {"重庆火锅底料", "CQHGDL"},
        {"重量", "ZL"},
        {"长城干红", "CCGH"},
        {"长裤", "CK"},
        {"行走", "XZ"},
        {"自行车", "ZXC"},
        {"行李箱", "XLX"},
        {"人行道", "RXD"},
        {"音乐盒", "YYH"},
        {"雪茄", "XJ"},
        {"厦门", "XM"},
        // A word broken by a sign or a letter is no longer the word.
        {"银 行", "Y X"},
        {"银A行", "YAX"},
        // Words among other characters and signs.
        {"工商银行（储蓄卡）", "GSYH(CXK)"},
        {"2个汤匙", "2GTC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pinyinInitials(QString::fromUtf8(c.name)), QString::fromUtf8(c.code)) << c.name;
    EXPECT_EQ(pinyinInitials(QString::fromUtf8("银行卡"), PinyinOptions{}, 1), QStringLiteral("Y"));
}

// Names the character table already read right read the same with the words: the goods-name readings, and
// everyday goods names whose characters read as they do alone.
TEST(PinyinInitials, NamesReadRightByCharactersKeepTheirCodes)
{
    const Case cases[] = {
        {"乐事薯片", "LSSP"},
        {"可口可乐", "KKKL"},
        {"番茄酱", "FQJ"},
        {"调味料", "TWL"},
        {"咳嗽糖浆", "KSTJ"},
        {"果脯", "GF"},
        {"豆豉鲮鱼", "DCLY"},
        {"蛤蜊", "GL"},
        {"儿童牙膏", "ETYG"},
        {"呵护", "HH"},
        {"桑葚干", "SSG"},
        {"单峰驼奶粉", "DFTNF"},
        {"康师傅红烧牛肉面", "KSFHSNRM"},
        {"农夫山泉", "NFSQ"},
        {"牛仔裤", "NZK"},
        {"卫生纸", "WSZ"},
        {"一次性筷子", "YCXKZ"},
        {"文件夹", "WJJ"},
        {"薄荷糖", "BHT"},
        {"发票夹", "FPJ"},
        {"干货", "GH"},
        {"银鹭花生牛奶", "YLHSNN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pinyinInitials(QString::fromUtf8(c.name)), QString::fromUtf8(c.code)) << c.name;
}

TEST(PinyinInitials, OptionsReplaceUnreadAndDropSigns)
{
    struct OptionCase
    {
        const char* name;
        PinyinOptions options;
        const char* code;
    };
    const OptionCase cases[] = {
        {"兙中", {true, true}, "?Z"},
        {"😀 茶", {true, true}, "? C"},
        {"★", {true, true}, "?"},
        {"可乐 330ml!", {false, false}, "KL330ML"},
        {"＋ａ－１", {false, false}, "a1"},
        {"＋ａ", {false, true}, "+a"},
        // Numbered signs and Greek letters are never replaced or dropped.
        {"①Θ", {true, false}, "1TH"},
    };
    for (const OptionCase& c : cases)
        EXPECT_EQ(pinyinInitials(QString::fromUtf8(c.name), c.options, 255), QString::fromUtf8(c.code))
            << c.name;
}

TEST(PinyinInitials, CutsTheResultAt255)
{
    EXPECT_EQ(pinyinInitials(QString(300, QChar(0x4E2D))), QString(255, QLatin1Char('Z')));
    // The cut applies to the result, so a letter pair can be split, and dropped characters don't count.
    EXPECT_EQ(pinyinInitials(QString(254, QChar(0x4E2D)) + QChar(0x0398)),
              QString(254, QLatin1Char('Z')) + QLatin1Char('T'));
    const QString unread = QString::fromUtf8("兙");
    EXPECT_EQ(pinyinInitials(unread.repeated(100) + QString(255, QLatin1Char('a'))),
              QString(255, QLatin1Char('A')));
    EXPECT_EQ(pinyinInitials(QStringLiteral("abc"), PinyinOptions{}, 2), QStringLiteral("AB"));
    EXPECT_EQ(pinyinInitials(QStringLiteral("abc"), PinyinOptions{}, 0), QString());
}

// The first character of each pinyin section of GB2312's first level (sorted by reading), and one from
// each end of the extended GBK area: a shifted or damaged table would break these.
TEST(PinyinInitials, ReadingTableMatchesTheGbkLayout)
{
    EXPECT_EQ(pinyinInitials(QString::fromUtf8("啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝")),
              QStringLiteral("ABCDEFGHJKLMNOPQRSTWXYZ"));
    EXPECT_EQ(pinyinInitials(QString::fromUtf8("座齄丂")), QStringLiteral("ZZK"));
}

// Every character of GB2312 (levels 1 and 2, the characters of everyday names) has a reading.
TEST(PinyinInitials, EveryGb2312CharacterHasAReading)
{
    iconv_t cd = iconv_open("UTF-8", "GBK");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int checked = 0;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            if (lead == 0xD7 && trail > 0xF9)
                continue; // unassigned end of level 1
            char in[2] = {char(lead), char(trail)};
            char out[8];
            char* inPtr = in;
            char* outPtr = out;
            std::size_t inLeft = 2, outLeft = sizeof out;
            ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), std::size_t(-1)) << lead << ' ' << trail;
            const QString ch = QString::fromUtf8(out, int(outPtr - out));
            const QString code = pinyinInitials(ch);
            ASSERT_EQ(code.size(), 1) << qPrintable(ch);
            EXPECT_TRUE(code.at(0) >= QLatin1Char('A') && code.at(0) <= QLatin1Char('Z')) << qPrintable(ch);
            ++checked;
        }
    }
    iconv_close(cd);
    EXPECT_EQ(checked, 6763);
}

} // namespace
