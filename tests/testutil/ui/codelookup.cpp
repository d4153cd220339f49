/*
 * Drives a document screen's code field and checks what it shows for a known code, an unknown one,
 * and a code two rows share, where Return opens the product picker. The row count of AQsp1 is
 * taken first, so each step can check that lookups leave that list as it was.
 */
#include "testutil/ui/codelookup.h"

#include "app/datamodule.h"
#include "masterdata/ui/tfsp2.h"
#include "store/ui/numericedit.h"
#include "ui/dbgrid.h"
#include "ui/documentscreen.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

void expectCodeLookup(DocumentScreen& screen, const ShownProduct& found)
{
    QueryObject* products = DM1->AQsp1;
    products->setSql(QStringLiteral("select * from sp"));
    products->open();
    const int listed = products->rowCount();

    screen.txm->setText(found.txm);
    EXPECT_EQ(screen.ppgg->text(), found.ppgg);
    EXPECT_EQ(screen.jg->text(), found.jg);
    EXPECT_EQ(screen.kcsl->text(), found.kcsl);

    screen.txm->setText(QStringLiteral("NONE"));
    EXPECT_EQ(screen.ppgg->text(), QString());
    EXPECT_EQ(screen.dw->text(), QString());
    EXPECT_EQ(screen.jg->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.kcsl->text(), QStringLiteral("0"));
    EXPECT_EQ(products->rowCount(), listed);

    QSqlQuery add(DM1->ADOC1->database());
    // The two rows are inserted through a raw QSqlQuery on the data module's database rather than
    // through AQsp1, so the count taken above still applies afterwards.
    ASSERT_TRUE(
        add.exec(QString::fromUtf16(u"insert into sp (txm, ppgg, dw, jj, xjpf, xjls, kcjg) values "
                                    u"('SHARED','糖','包',3,3,3,3), ('SHARED','糖','箱',30,30,30,30)")));
    screen.txm->setFocus();
    screen.txm->setText(QStringLiteral("SHARED"));
    EXPECT_EQ(screen.ppgg->text(), QString());
    EXPECT_EQ(screen.jg->text(), QStringLiteral("0"));
    EXPECT_EQ(products->rowCount(), listed);
    QTest::keyClick(screen.txm, Qt::Key_Return);
    TFsp2* picker = productPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->grid->model()->rowCount(), 2);
    EXPECT_EQ(products->text(QStringLiteral("txm")), QStringLiteral("SHARED"));
    // Choosing in the picker adds a line, so the quantity total becomes 1.
    picker->choose();
    EXPECT_EQ(screen.hjsl->text(), QStringLiteral("1"));
    closeProductPicker();
}
