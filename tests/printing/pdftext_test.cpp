#include "printing/pagemodel.h"
#include "printing/printfonts.h"
#include "testutil/qtprint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRawFont>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// The text poppler reads out of one page of a PDF, without the blank lines between blocks.
QStringList pdfLines(const QString& path, int page)
{
    QProcess p;
    p.start(s(u"pdftotext"),
            {s(u"-f"), QString::number(page), s(u"-l"), QString::number(page), path, s(u"-")});
    EXPECT_TRUE(p.waitForFinished()) << "pdftotext";
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    lines.removeAll(QString());
    lines.removeAll(s(u"\f"));
    return lines;
}

// Every ideograph a Kangxi radical looks like: the characters the installed faces map the radicals onto.
QString radicalLookAlikes()
{
    QString out;
    for (char32_t c = 0x2F00; c <= 0x2FD5; ++c)
        out += QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
    return out;
}

// One text per line down an A4 page, in the layouts' two faces.
Page pageOf(const QStringList& texts)
{
    Page page;
    page.size = QSizeF(210, 297);
    qreal y = 10;
    for (int i = 0; i < texts.size(); ++i) {
        const FontSpec font = i % 2 ? FontSpec{s(u"黑体"), 12, true} : FontSpec{s(u"宋体"), 10, false};
        page.texts.append({QRectF(10, y, 190, 8), texts[i], font, Qt::AlignLeft, {}, s(u"detail")});
        y += 9;
    }
    return page;
}

TEST(PdfText, anExportedPageReadsBackExactlyTheTextsDrawnOnIt)
{
    QStringList texts = {s(u"好运超市销售单"),
                         s(u"单号:XSD20240305001"),
                         s(u"XSD20240305001"),
                         s(u"CGD20240305002"),
                         s(u"合计:壹拾贰万叁仟肆佰伍拾陆圆柒角捌分(退)"),
                         s(u"零壹贰叁肆伍陆柒捌玖拾佰仟万亿圆角分整(出)"),
                         s(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                         s(u"abcxyz0123456789.-_/:"),
                         s(u"可乐330ml"),
                         s(u"大金日月水火木土"),
                         s(u"〈样品〉（1"),
                         s(u"123456789012.35"),
                         s(u"可乐 330ml")};
    const QString lookAlikes = radicalLookAlikes();
    ASSERT_EQ(lookAlikes.size(), 214);
    for (int i = 0; i < lookAlikes.size(); i += 40)
        texts << lookAlikes.mid(i, 40);

    QTemporaryDir dir;
    const QString path = dir.filePath(s(u"页.pdf"));
    ASSERT_TRUE(writePdf({s(u"打印预览"), {pageOf(texts)}, false}, path));
    EXPECT_EQ(pdfLines(path, 1), texts);

    // A space reads back as a space, not as the tab that Qt draws with the same glyph.
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.contains("/ToUnicode"));
    EXPECT_FALSE(bytes.contains("<0009>"));
}

// The copy the pages print in reads every character through its own glyph: the radicals and the old
// angle bracket U+2329 are left out of its character map, the characters they look like keep the
// installed face's glyphs.
TEST(PdfText, thePrintFaceLeavesOutTheRadicalsAndKeepsTheGlyphs)
{
    QFont installed(FontSpec::installedFamily(s(u"宋体")));
    const QRawFont face = QRawFont::fromFont(installed);
    ASSERT_TRUE(face.isValid());
    const QRawFont copy(PrintFonts::readableCopy(face, s(u"Kelvara Test"), false), 12);
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(copy.familyName(), s(u"Kelvara Test"));
    const QString kept = s(u"大金日民A2\u3008");
    EXPECT_EQ(copy.glyphIndexesForString(kept), face.glyphIndexesForString(kept));
    for (const char16_t* radical : {u"⼤", u"⾦", u"⽇", u"⺠", u"\u2329"}) {
        EXPECT_TRUE(face.supportsCharacter(QString::fromUtf16(radical).at(0)));
        EXPECT_FALSE(copy.supportsCharacter(QString::fromUtf16(radical).at(0)))
            << QString::fromUtf16(radical).toStdString();
    }
    EXPECT_TRUE(copy.fontTable("GSUB").isEmpty());
}

// The copy is kept in the user's cache folder: the next run reads the same bytes instead of making it
// again, and a damaged cached file is made again rather than used.
TEST(PdfText, thePrintFaceCopyIsKeptInTheCacheFolder)
{
    QTemporaryDir cache;
    const QByteArray before = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        if (before.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", before);
    });

    const QRawFont face = QRawFont::fromFont(QFont(FontSpec::installedFamily(s(u"黑体"))));
    ASSERT_TRUE(face.isValid());
    const QByteArray made = PrintFonts::readableCopy(face, s(u"Kelvara Cache Test"), false);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_EQ(PrintFonts::cachedReadableCopy(face, s(u"Kelvara Cache Test"), false), made);

    const QStringList kept = QDir(cache.filePath(s(u"kelvara/printfonts"))).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile file(cache.filePath(s(u"kelvara/printfonts/") + kept.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), made);
    file.close();

    // Half a file (a disk that filled up) is not a font: it is made again and written whole.
    ASSERT_TRUE(file.resize(made.size() / 2));
    EXPECT_EQ(PrintFonts::cachedReadableCopy(face, s(u"Kelvara Cache Test"), false), made);
    EXPECT_EQ(file.size(), made.size());
}

} // namespace
