#include "app/ui/application.h"
#include "db/errors.h"
#include "testutil/ui/scriptedprompt.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// A field whose key handler fails on "x", as a fault in a screen would.
class FaultyEdit : public QLineEdit
{
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_X)
            throw ConversionError(s(u"数值超出范围！"));
        QLineEdit::keyPressEvent(e);
    }
};

TEST(ApplicationTest, AnExceptionOutOfAnEventHandlerOrASlotIsShownAndTheProgramGoesOn)
{
    // The tests run under the program's own application object.
    ASSERT_NE(qobject_cast<Application*>(QCoreApplication::instance()), nullptr);
    PromptScope prompts;
    FaultyEdit edit;
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("abxc"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    ASSERT_EQ(prompts->texts(), QStringList{s(u"数值超出范围！")});
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Critical);

    prompts->clear();
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [](const QString& t) {
        if (t.endsWith(u'!'))
            throw std::runtime_error("slot failed");
    });
    QTest::keyClicks(&edit, QStringLiteral("!"));
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("slot failed")});
    // Later events are delivered as before.
    prompts->clear();
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("de"));
    EXPECT_EQ(edit.text(), QStringLiteral("de"));
    EXPECT_TRUE(prompts->messages.empty());
}

} // namespace
