#include "admin/desktools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

TEST(ChangeCalculator, changeIsTenderedLessDueInTheAmountForm)
{
    struct Case
    {
        const char16_t *due, *tendered;
        QString change;
    };
    const Case cases[] = {
        {u"87.5", u"100", s(u"12.50")},
        {u"100", u"87.5", s(u"-12.50")},
        {u"0", u"100", s(u"100.00")},
        // Exact where binary fractions are not: 0.3 - 0.1 is 0.2, and half a cent rounds to even.
        {u"0.1", u"0.3", s(u"0.20")},
        {u"0", u"0.125", s(u"0.12")},
        // A lone "-" in the due field shows the tendered text; in the tendered field, 0.
        {u"-", u"100", s(u"100")},
        {u"5", u"-", s(u"0")},
        // Not a number yet: blank, never a change left from an earlier keystroke.
        {u"12-", u"100", QString()},
        {u".", u"100", QString()},
        // Beyond the bound, in an entry or in the change itself: the refusal's text.
        {u"-922337203685477", u"922337203685477", s(u"数值超出范围！")},
        {u"100000000000", u"0", s(u"数值超出范围！")},
        {u"-", u"100000000000", s(u"数值超出范围！")},
        {u"-99999999999", u"99999999999", s(u"数值超出范围！")},
        {u"-1", u"99999999999", s(u"数值超出范围！")},
        {u"0", u"99999999999.9999", s(u"100000000000.00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktools::changeText(s(c.due), s(c.tendered)), c.change)
            << QString::fromUtf16(c.due).toStdString() << " / "
            << QString::fromUtf16(c.tendered).toStdString();
}

void makeProgram(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DesktopCalculator, theFirstKnownCalculatorOnThePathIsTaken)
{
    QTemporaryDir dir;
    EXPECT_EQ(desktools::findCalculator({dir.path()}), QString());
    makeProgram(dir.filePath(QStringLiteral("xcalc")));
    EXPECT_EQ(desktools::findCalculator({dir.path()}), dir.filePath(QStringLiteral("xcalc")));
    makeProgram(dir.filePath(QStringLiteral("kcalc")));
    EXPECT_EQ(desktools::findCalculator({dir.path()}), dir.filePath(QStringLiteral("kcalc")));
}

} // namespace
