/*
 * Tests that every QLineEdit in the app's dialogs carries the typed-text guard once the dialog is
 * polished. It also checks that pasted text loses control characters and unpaired surrogates while
 * a field's own input rule still applies. Pasting goes through the system clipboard, so each paste
 * writes the clipboard and then calls QLineEdit::paste.
 */
#include "admin/ui/tftjyh1.h"
#include "app/ui/tfdanwei1.h"
#include "app/ui/tfdl1.h"
#include "app/ui/tflikai1.h"
#include "db/schema.h"
#include "masterdata/ui/codelist.h"
#include "masterdata/ui/partydialogs.h"
#include "masterdata/ui/tftjsp1.h"
#include "testutil/ui/mainwindowfixture.h"
#include "ui/textguard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

class TextGuardTest : public MainWindowFixture
{
protected:
    static void paste(QLineEdit* e, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        e->paste();
    }
    // A UTF-16 high surrogate with no low surrogate after it, which is not a valid character on
    // its own.
    const QChar lone{0xD83D};
};

TEST_F(TextGuardTest, EveryLineEditOfTheDialogsIsGuardedOnceShown)
{
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<TFdl1>());
    dialogs.push_back(std::make_unique<TFlikai1>(schema::administratorName()));
    dialogs.push_back(std::make_unique<TFtjyh1>());
    dialogs.push_back(std::make_unique<TFdanwei1>());
    dialogs.push_back(std::make_unique<TFtjsp1>(TFtjsp1::Mode::Add));
    dialogs.push_back(std::make_unique<CodeListEntryDialog>(CodeList::Items, CodeListEntryDialog::Mode::Add));
    for (PartyType t : {PartyType::Supplier, PartyType::Customer, PartyType::Employee}) {
        dialogs.push_back(makeEditDialog(t, PartyEditDialog::State::Add, nullptr));
        dialogs.push_back(makeQueryDialog(t, nullptr));
    }
    for (const auto& d : dialogs) {
        d->ensurePolished(); // as showing it does
        // Each dialog must have at least one line edit; otherwise the inner loop would pass
        // without checking anything.
        const auto edits = d->findChildren<QLineEdit*>();
        EXPECT_FALSE(edits.isEmpty()) << d->metaObject()->className();
        for (const QLineEdit* e : edits)
            EXPECT_TRUE(isTypedTextGuarded(e))
                << d->metaObject()->className() << ' ' << e->objectName().toStdString();
    }
}

TEST_F(TextGuardTest, AFieldsOwnRuleStillHoldsAfterTheCleaning)
{
    auto d = makeEditDialog(PartyType::Employee, PartyEditDialog::State::Add, nullptr);
    d->ensurePolished();
    // The employee dialog's identity-number input is looked up by field name; a non-line-edit
    // would fail the cast and stop the test here.
    auto* idNumber = qobject_cast<QLineEdit*>(d->input(u"sfz"_qs));
    ASSERT_NE(idNumber, nullptr);
    // The tab and the lone surrogate are dropped, which leaves "11010519". The next paste shows
    // that cleaning runs before the field's own rule, not instead of it: "11a" is refused whole,
    // so the field stays empty.
    paste(idNumber, u"1101\t05"_qs + lone + u"19"_qs);
    EXPECT_EQ(idNumber->text(), u"11010519"_qs);
    idNumber->clear();
    paste(idNumber, u"11a"_qs); // digits only, as before
    EXPECT_EQ(idNumber->text(), QString());
}

TEST_F(TextGuardTest, APastedPasswordCanBeTypedAgain)
{
    const QString admin = schema::administratorName();
    TFtjyh1 d;
    d.prepareChangeMyPassword(admin);
    d.ensurePolished();
    // Both password fields receive pasted text with a lone surrogate, and Edit3's also ends in a
    // newline. The cleaned "sx" is what gets saved, and logging in with "sx" succeeds, so the
    // stored password is one the user can actually type.
    paste(d.Edit2, u"88"_qs + lone + u"8"_qs);
    paste(d.Edit3, u"s"_qs + lone + u"x\n"_qs);
    EXPECT_EQ(d.Edit3->text(), u"sx"_qs);
    d.saveClick();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(scalar(u"select yhmm from yhsz where yhmc=?"_qs, {admin}).toString(), u"sx"_qs);
    EXPECT_TRUE(login(admin, u"sx"_qs));
}

} // namespace
