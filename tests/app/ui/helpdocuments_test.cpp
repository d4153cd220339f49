// The two help documents of the "帮助" menu: the build puts them where the program reads its own files, both
// beside the program in the build folder and in an installed program's share folder, and the manual finds
// its pictures and its own sections from there.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString manualName = QStringLiteral("Kelvara操作说明书.html");
const QString answersName = QStringLiteral("Kelvara功能问答.txt");

/// The folder of the program's read-only files, as `kelvara --paths` prints it (its third line).
QString readOnlyFolderOf(const QString& program, const QString& userData)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_DATA_HOME"), userData);
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--paths")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return lines.size() == 3 ? lines[2].section(u'：', 1) : QString();
}

/// Reads a file that must be UTF-8 text; fails the test otherwise.
QString utf8Text(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing " << path.toStdString();
        return QString();
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(f.readAll());
    EXPECT_FALSE(decode.hasError()) << path.toStdString() << " is not UTF-8";
    return text;
}

/// Both documents in the folder; every picture of the manual beside it, every link inside it to a section
/// that exists, and no link leaving the folder.
void expectHelpDocumentsIn(const QString& folder)
{
    SCOPED_TRACE(folder.toStdString());
    ASSERT_FALSE(folder.isEmpty());
    const QDir dir(folder);
    const QString answers = utf8Text(dir.filePath(answersName));
    EXPECT_TRUE(answers.contains(QStringLiteral("问：")));
    const QString manual = utf8Text(dir.filePath(manualName));
    ASSERT_TRUE(manual.contains(QStringLiteral("<meta charset=\"utf-8\">")));

    QStringList pictures;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(manual)) {
        pictures << m.captured(1);
        EXPECT_TRUE(QFileInfo(dir.filePath(m.captured(1))).isFile()) << m.captured(1).toStdString();
        EXPECT_TRUE(QDir::isRelativePath(m.captured(1))) << m.captured(1).toStdString();
    }
    EXPECT_FALSE(pictures.isEmpty()) << "the manual shows no picture";

    QSet<QString> ids;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral(" id=\"([^\"]+)\"")).globalMatch(manual))
        ids.insert(m.captured(1));
    for (const QRegularExpressionMatch& m :
         QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).globalMatch(manual)) {
        const QString target = m.captured(1);
        ASSERT_TRUE(target.startsWith(u'#')) << target.toStdString();
        EXPECT_TRUE(ids.contains(target.mid(1))) << target.toStdString();
    }
}

TEST(HelpDocuments, SitWhereTheBuiltAndTheInstalledProgramLookWithTheManualsPictures)
{
    QTemporaryDir userData;
    expectHelpDocumentsIn(readOnlyFolderOf(QString::fromUtf8(KELVARA_PROGRAM), userData.path()));

    QTemporaryDir prefix;
    QProcess install;
    install.start(QString::fromUtf8(KELVARA_CMAKE),
                  {QStringLiteral("--install"), QString::fromUtf8(KELVARA_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString installed =
        readOnlyFolderOf(QDir(prefix.path()).filePath(QStringLiteral("bin/kelvara")), userData.path());
    EXPECT_EQ(installed, QDir(prefix.path()).filePath(QStringLiteral("share/kelvara")));
    expectHelpDocumentsIn(installed);
}

} // namespace
