// Takes the screenshots of the operating manual. Makes a small demo shop in a temporary data folder (a few
// products, parties and documents written through the program's own posting), logs in as "系统管理员", then
// opens each named screen through its main-menu entry, presses the buttons the shot names inside it (and
// inside each dialog that opens), and saves the last window as NAME.png. A screen whose menu entry opens
// nothing, or whose button is missing, is skipped with a note, so the list can name screens the program
// does not have yet.
//
//   kelvara_shots --out DIR [NAME...]     every shot when no name is given
//   kelvara_shots --list                  the names, one a line
//
// Run it with QT_QPA_PLATFORM=offscreen (tools/screenshot.sh does).
#include "app/datamodule.h"
#include "app/paths.h"
#include "app/ui/startup.h"
#include "app/ui/tfdl1.h"
#include "app/ui/tfmain1.h"
#include "db/errors.h"
#include "db/schema.h"
#include "printing/printlayouts.h"
#include "ui/prompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// Lets the event loop run for a moment so that windows lay themselves out and paint.
void settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void note(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// ---------------------------------------------------------------------------------------------------------
// The demo shop

void run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DatabaseError(q.lastQuery());
}

struct Product
{
    const char16_t* lb;
    const char16_t* txm;
    const char16_t* ppgg;
    const char16_t* dw;
    const char16_t* jj;
    const char16_t* xjpf;
    const char16_t* xjls;
    const char16_t* kcsl;
};

const Product products[] = {
    {u"饮料", u"6901001", u"农夫山泉矿泉水550ml", u"瓶", u"1.2", u"1.5", u"2", u"120"},
    {u"饮料", u"6901002", u"可口可乐330ml", u"罐", u"1.8", u"2.2", u"3", u"96"},
    {u"饮料", u"6901003", u"可口可乐330ml", u"箱", u"40", u"46", u"52", u"5"},
    {u"零食", u"6902001", u"乐事薯片原味70g", u"袋", u"4.5", u"5.5", u"6.5", u"40"},
    {u"零食", u"6902002", u"奥利奥饼干116g", u"盒", u"6", u"7", u"8.5", u"30"},
    {u"粮油", u"6903001", u"金龙鱼大米5kg", u"袋", u"32", u"36", u"39.9", u"12"},
    {u"粮油", u"6903002", u"鲁花花生油5L", u"桶", u"120", u"135", u"149", u"6"},
    {u"日化", u"6904001", u"舒肤佳香皂115g", u"块", u"3.5", u"4.2", u"5", u"60"},
    {u"日化", u"6904002", u"清风抽纸三层", u"包", u"2.8", u"3.3", u"3.9", u"100"},
    {u"烟酒", u"6905001", u"青岛啤酒500ml", u"瓶", u"3", u"3.6", u"4.5", u"48"},
    {u"礼品", u"6906001", u"啤酒礼盒六瓶装", u"盒", u"21", u"26", u"32", u"0"},
    {u"礼品", u"6906002", u"礼盒包装", u"个", u"2", u"2.5", u"3", u"20"},
};

void writeMasterData()
{
    Transaction t(*DM1->ADOC1);
    QSqlQuery q(DM1->ADOC1->database());
    q.prepare(QStringLiteral("update danwei set mczc=?, mcdy=?, lxr=?, dh=?, dz=?, bz3=?, bz4=?"));
    run(q, {s(u"小王便利店"), s(u"小王便利店"), s(u"王强"), s(u"0571-8888 6666"), s(u"幸福路18号"),
            s(u"谢谢惠顾，欢迎再来！"), s(u"地址：幸福路18号  电话：0571-8888 6666")});
    q.prepare(QStringLiteral("insert into lb (lb) values (?)"));
    for (const char16_t* c : {u"饮料", u"零食", u"粮油", u"日化", u"烟酒", u"礼品"})
        run(q, {s(c)});
    q.prepare(QStringLiteral("insert into dw (dw) values (?)"));
    for (const char16_t* c : {u"瓶", u"罐", u"箱", u"袋", u"盒", u"桶", u"块", u"包", u"个"})
        run(q, {s(c)});
    q.prepare(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje, slt, jet) "
                             "values (?,?,?,?,?,?,?,?,?,?,0,0)"));
    for (const Product& p : products) {
        const Money jj = Money::parse(s(p.jj));
        const Money kcsl = Money::parse(s(p.kcsl));
        run(q, {s(p.lb), s(p.txm), s(p.ppgg), s(p.dw), s(p.jj), s(p.xjpf), s(p.xjls), s(p.kcsl), s(p.jj),
                (jj * kcsl).roundedToCents().toTotal()});
    }
    // Commissions: per bottle of beer and bag of rice, a share of the amount of a case of cola.
    q.prepare(QStringLiteral("update sp set slt=?, jet=? where txm=?"));
    run(q, {s(u"0.2"), s(u"0"), s(u"6905001")});
    run(q, {s(u"1"), s(u"0"), s(u"6903001")});
    run(q, {s(u"0"), s(u"0.05"), s(u"6901003")});
    q.prepare(QStringLiteral("insert into kh (mc, lxr, lxdh, lxdz) values (?,?,?,?)"));
    run(q, {s(u"阳光餐厅"), s(u"陈经理"), s(u"13800001111"), s(u"幸福路20号")});
    run(q, {s(u"华联超市"), s(u"赵小姐"), s(u"13900002222"), s(u"人民路8号")});
    run(q, {s(u"李明"), s(u"李明"), s(u"13700003333"), QString()});
    q.prepare(QStringLiteral("insert into ghs (mc, lxr, lxdh, lxdz) values (?,?,?,?)"));
    run(q, {s(u"城南粮油批发部"), s(u"孙师傅"), s(u"13600004444"), s(u"城南市场12号")});
    run(q, {s(u"康达饮品经销部"), s(u"周先生"), s(u"13500005555"), s(u"东门路66号")});
    run(q, {s(u"宏达日化"), s(u"吴女士"), s(u"13400006666"), s(u"工业路3号")});
    q.prepare(QStringLiteral("insert into rklx (lx) values (?)"));
    for (const char16_t* c : {u"报损", u"赠送", u"盘盈", u"盘亏", u"自用"})
        run(q, {s(c)});
    q.prepare(QStringLiteral("insert into szxm (lb, xm) values (?,?)"));
    for (const char16_t* c : {u"房租", u"水电费", u"工资"})
        run(q, {s(u"支出"), s(c)});
    run(q, {s(u"收入"), s(u"废品收入")});
    q.prepare(QStringLiteral("insert into szfx (rq, lb, xm, se, ze, jsr, bz) values (?,?,?,?,?,?,?)"));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    run(q, {today, s(u"支出"), s(u"水电费"), s(u"0"), s(u"326.5"), s(u"王强"), s(u"十一月电费")});
    run(q, {today, s(u"收入"), s(u"废品收入"), s(u"18"), s(u"0"), s(u"刘芳"), s(u"卖纸箱")});
    q.prepare(QStringLiteral("insert into yg (xm, xb, zw, jbgz) values (?,?,?,?)"));
    run(q, {s(u"王强"), s(u"男"), s(u"店长"), s(u"4500")});
    run(q, {s(u"张丽"), s(u"女"), s(u"收银员"), s(u"3200")});
    run(q, {s(u"刘芳"), s(u"女"), s(u"营业员"), s(u"3000")});
    t.commit();
}

struct Line
{
    const char16_t* txm;
    const char16_t* sl;
};

// ---------------------------------------------------------------------------------------------------------
// Taking the shots

QAbstractButton* findButton(QWidget* in, const QString& textOrName)
{
    const auto buttons = in->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons)
        if (b->objectName() == textOrName || b->text().remove(u'&') == textOrName)
            return b;
    return nullptr;
}

/// Puts a text into a field as typing it would: some fields look up what was typed only on an edit.
void setText(QWidget* in, const char* name, const QString& text)
{
    if (auto* e = in->findChild<QLineEdit*>(QString::fromLatin1(name))) {
        e->setText(text);
        Q_EMIT e->textEdited(text);
    }
}

void click(QWidget* in, const QString& textOrName)
{
    if (QAbstractButton* b = findButton(in, textOrName))
        b->click();
    settle(50);
}

/// Types the header and a few lines into a document screen as a clerk would: handler, party (customer,
/// supplier or movement reason, whichever the screen has), then code and quantity followed by "F10" for
/// each line.
void typeLines(QWidget* screen, const QString& handler, const QString& party,
               std::initializer_list<Line> lines)
{
    setText(screen, "jsr", handler);
    for (const char* field : {"kh", "ghs", "lx"})
        setText(screen, field, party);
    for (const Line& l : lines) {
        setText(screen, "txm", s(l.txm));
        setText(screen, "sl", s(l.sl));
        click(screen, QStringLiteral("SB1"));
    }
}

/// The next product typed and not yet added, as a picture of the screen at work shows it.
void typingNextLine(QWidget* screen)
{
    setText(screen, "txm", s(u"6902001"));
    setText(screen, "sl", QStringLiteral("1"));
}

void retailSale(QWidget* screen)
{
    typeLines(screen, s(u"张丽"), s(u"零售客户"),
              {{u"6901001", u"2"}, {u"6902002", u"1"}, {u"6904002", u"3"}});
    setText(screen, "yhe", QStringLiteral("0.2"));
    typingNextLine(screen);
}

void movement(QWidget* screen)
{
    typeLines(screen, s(u"张丽"), s(u"赠送"), {{u"6902001", u"-1"}, {u"6901001", u"-2"}});
    setText(screen, "bz", s(u"店庆赠品"));
    typingNextLine(screen);
}

/// A whole gift box of six beers and a box, ten of them.
void assemblyRecipe(QWidget* dialog)
{
    setText(dialog, "txm1", s(u"6906001"));
    setText(dialog, "zzsl", QStringLiteral("10"));
    for (const Line& part : {Line{u"6905001", u"6"}, Line{u"6906002", u"1"}}) {
        setText(dialog, "txm2", s(part.txm));
        setText(dialog, "zzxs", s(part.sl));
        if (QAbstractButton* add = findButton(dialog, QStringLiteral("SB1")))
            add->click();
        settle(50);
    }
}

/// A case of cola split into 24 cans.
void splitRecipe(QWidget* dialog)
{
    setText(dialog, "txm1", s(u"6901003"));
    setText(dialog, "cfsl", QStringLiteral("1"));
    setText(dialog, "txm2", s(u"6901002"));
    setText(dialog, "cfxs", QStringLiteral("24"));
    if (QAbstractButton* add = findButton(dialog, QStringLiteral("SB1")))
        add->click();
    settle(50);
}

/// A customer pays part of the wholesale debt of two days ago.
void receipt(QWidget* dialog)
{
    setText(dialog, "dh",
            QStringLiteral("PFD") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                QStringLiteral("001"));
    setText(dialog, "sk", QStringLiteral("50"));
    setText(dialog, "jsr", s(u"王强"));
    setText(dialog, "bz", s(u"陈经理来店还款"));
}

/// Due 87.5, tendered 100: the first two fields of the change calculator.
void change(QWidget* screen)
{
    const auto fields = screen->findChildren<QLineEdit*>();
    if (fields.size() >= 2) {
        fields[0]->setText(QStringLiteral("87.5"));
        fields[1]->setText(QStringLiteral("100"));
    }
}

void wholesaleSale(QWidget* screen)
{
    typeLines(screen, s(u"张丽"), s(u"阳光餐厅"), {{u"6901003", u"2"}, {u"6905001", u"12"}});
    setText(screen, "bz", s(u"幸福路20号13800001111"));
    // Part paid now, the rest owed.
    setText(screen, "sse", QStringLiteral("100"));
    typingNextLine(screen);
}

void purchase(QWidget* screen)
{
    typeLines(screen, s(u"张丽"), s(u"宏达日化"), {{u"6904001", u"50"}, {u"6904002", u"80"}});
    typingNextLine(screen);
}

struct Shot
{
    QString name;
    QString entry;
    /// Pressed in turn: first in the child window the entry opened, then in each dialog that opens.
    QStringList buttons;
    /// Fills the child window before its buttons are pressed.
    std::function<void(QWidget*)> fill;
    /// The buttons run a command (a query, the statistics): the child window is saved afterwards.
    bool result = false;
    /// Fills the dialog that is saved.
    std::function<void(QWidget*)> fillDialog;
};

using Fill = std::function<void(QWidget*)>;

/// The window the menu entry opens, filled first.
Shot opened(const char16_t* name, const char16_t* entry, Fill fill = {})
{
    Shot shot;
    shot.name = s(name);
    shot.entry = s(entry);
    shot.fill = std::move(fill);
    return shot;
}

/// The dialog the buttons open in turn, the window filled first and the dialog before it is saved.
Shot dialogOf(const char16_t* name, const char16_t* entry, QStringList buttons, Fill fill = {},
              Fill fillDialog = {})
{
    Shot shot = opened(name, entry, std::move(fill));
    shot.buttons = std::move(buttons);
    shot.fillDialog = std::move(fillDialog);
    return shot;
}

/// The window after the buttons ran a command (a query, the statistics).
Shot resultOf(const char16_t* name, const char16_t* entry, QStringList buttons)
{
    Shot shot = dialogOf(name, entry, std::move(buttons));
    shot.result = true;
    return shot;
}

QList<Shot> shots()
{
    const QString query = s(u"查询");
    const QString compute = s(u"统计");
    return {
        opened(u"login", u""),
        opened(u"main", u""),
        opened(u"shop", u"店铺信息"),
        opened(u"password", u"更改我的密码"),
        opened(u"operators", u"操作员与权限"),
        dialogOf(u"permissions", u"操作员与权限", {s(u"权限")}),
        opened(u"products", u"商品资料"),
        dialogOf(u"product-add", u"商品资料", {s(u"新增")}),
        dialogOf(u"import", u"商品资料", {s(u"导入")}),
        opened(u"customers", u"客户资料"),
        opened(u"suppliers", u"厂商资料"),
        opened(u"employees", u"员工资料"),
        opened(u"retail", u"零售", retailSale),
        dialogOf(u"retail-print", u"零售", {s(u"打印-F7")}, retailSale),
        dialogOf(u"held", u"零售", {s(u"取单-F6")}),
        opened(u"wholesale", u"批发", wholesaleSale),
        opened(u"purchase", u"采购", purchase),
        resultOf(u"sales-list", u"销售单据", {query, query}),
        dialogOf(u"sales-query", u"销售单据", {query}),
        resultOf(u"sales-detail", u"销售明细表", {query, query}),
        resultOf(u"sales-summary", u"销售统计表", {compute, compute}),
        dialogOf(u"sales-summary-query", u"销售统计表", {compute}),
        resultOf(u"commission", u"员工提成表", {compute}),
        resultOf(u"purchase-list", u"采购单据", {query, query}),
        resultOf(u"purchase-detail", u"采购明细表", {query, query}),
        resultOf(u"purchase-summary", u"采购统计表", {compute, compute}),
        opened(u"movement", u"库存异动", movement),
        resultOf(u"movement-list", u"异动单据", {query, query}),
        opened(u"stock", u"商品库存明细表"),
        dialogOf(u"convert", u"商品库存明细表", {s(u"换算")}),
        dialogOf(u"assembly", u"商品库存明细表", {s(u"组装")}, {}, assemblyRecipe),
        dialogOf(u"split", u"商品库存明细表", {s(u"拆零")}, {}, splitRecipe),
        resultOf(u"stock-statistics", u"商品进销存统计表", {compute, compute}),
        opened(u"receivables", u"销售应收明细表"),
        resultOf(u"receipts", u"销售收款明细表", {query, query}),
        dialogOf(u"receipt-add", u"销售收款明细表", {s(u"新增")}, {}, receipt),
        opened(u"payables", u"采购应付明细表"),
        opened(u"income", u"其他收支明细表"),
        resultOf(u"overall", u"进销存财综合统计表", {compute}),
        opened(u"backup", u"备份数据库"),
        opened(u"restore", u"恢复数据库"),
        opened(u"clear", u"清空数据库"),
        opened(u"change", u"找零钱工具", change),
        opened(u"capitals", u"金额大小写转换"),
    };
}

/// Answers every question with "no", cancels file dialogs and opens nothing; a modal dialog is shown, gets
/// the next of the shot's buttons pressed, or, when none is left, is saved as the shot's picture.
class ShotPrompt : public Prompt
{
public:
    QStringList buttons;
    QString file;
    bool result = false;
    std::function<void(QWidget*)> fillDialog;
    bool filling = false;
    bool saved = false;
    QString skipped;

    bool done() const { return saved || !skipped.isEmpty(); }

    void save(QWidget* w)
    {
        if (w->grab().save(file, "PNG"))
            saved = true;
        else
            skipped = QStringLiteral("cannot write ") + file;
    }

    void pressNext(QWidget* in)
    {
        const QString b = buttons.takeFirst();
        QAbstractButton* button = findButton(in, b);
        if (!button || !button->isEnabled()) {
            skipped = QStringLiteral("no button ") + b;
            return;
        }
        button->click();
        settle();
        if (!done() && !result)
            skipped = b + QStringLiteral(" opened no dialog");
    }

    Answer message(QWidget*, const QString& caption, const QString& text, Icon, Buttons b) override
    {
        note(QStringLiteral("  [%1] %2").arg(caption, text));
        return b == Buttons::Ok ? Answer::Ok : b == Buttons::OkCancel ? Answer::Cancel : Answer::No;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    int exec(QDialog* dialog) override
    {
        if (done() || filling)
            return QDialog::Rejected;
        dialog->show();
        settle();
        if (buttons.isEmpty()) {
            if (fillDialog) {
                // Pickers a field might open while it is filled are not the picture.
                filling = true;
                fillDialog(dialog);
                settle();
                filling = false;
            }
            save(dialog);
            dialog->hide();
            return QDialog::Rejected;
        }
        pressNext(dialog);
        dialog->hide();
        return dialog->result();
    }
    bool shellOpen(const QString&) override { return false; }
};

ShotPrompt* shotPrompt = nullptr;

QMdiArea* mdiArea()
{
    return Fmain1->findChild<QMdiArea*>();
}

void closeChildren()
{
    mdiArea()->closeAllSubWindows();
    settle(50);
}

/// The child window a main-menu entry opens, or nullptr when it opens none (or the entry is missing).
QWidget* openChild(const QString& entryText)
{
    QAction* entry = Fmain1->entry(entryText);
    if (!entry || !entry->isEnabled())
        return nullptr;
    const auto before = mdiArea()->subWindowList();
    entry->trigger();
    settle();
    for (QMdiSubWindow* w : mdiArea()->subWindowList())
        if (!before.contains(w))
            return w->widget();
    return nullptr;
}

/// Writes one document through its entry screen, dated `daysAgo` days back, and settles it ("结单-F8") or,
/// with `hold`, holds it ("挂单-F9"). `paid` empty: paid in full. A screen the program lacks is left out.
void enterDocument(const char16_t* entry, int daysAgo, const QString& handler, const QString& party,
                   std::initializer_list<Line> lines, const QString& paid = QString(), bool hold = false)
{
    QWidget* screen = openChild(s(entry));
    if (!screen) {
        note(QStringLiteral("no document through ") + s(entry));
        return;
    }
    if (auto* date = screen->findChild<QDateEdit*>(QStringLiteral("DateTimePicker1")))
        date->setDate(QDate::currentDate().addDays(-daysAgo));
    typeLines(screen, handler, party, lines);
    setText(screen, "txm", QString());
    if (!paid.isEmpty())
        for (const char* field : {"sse", "sfe"})
            setText(screen, field, paid);
    click(screen, hold ? QStringLiteral("BB5") : QStringLiteral("BB4"));
    closeChildren();
}

/// The demo shop's last week, entered through the screens the way the shop works.
void enterDocuments()
{
    const QString retail = s(u"零售客户");
    enterDocument(u"采购", 6, s(u"王强"), s(u"城南粮油批发部"), {{u"6903001", u"10"}, {u"6903002", u"5"}});
    enterDocument(u"采购", 5, s(u"王强"), s(u"康达饮品经销部"),
                  {{u"6901001", u"48"}, {u"6901003", u"5"}, {u"6905001", u"24"}}, s(u"200"));
    enterDocument(u"零售", 4, s(u"张丽"), retail, {{u"6901001", u"2"}, {u"6902001", u"1"}});
    enterDocument(u"零售", 3, s(u"张丽"), retail,
                  {{u"6903001", u"1"}, {u"6904002", u"3"}, {u"6901002", u"6"}});
    enterDocument(u"批发", 2, s(u"王强"), s(u"阳光餐厅"), {{u"6901003", u"3"}, {u"6905001", u"24"}},
                  s(u"150"));
    enterDocument(u"零售", 1, s(u"刘芳"), retail, {{u"6902002", u"2"}, {u"6904001", u"4"}});
    // A return: two cans brought back, the money paid back.
    enterDocument(u"零售", 1, s(u"刘芳"), s(u"李明"), {{u"6901002", u"-2"}});
    enterDocument(u"库存异动", 1, s(u"王强"), s(u"报损"), {{u"6905001", u"-2"}});
    enterDocument(u"零售", 0, s(u"张丽"), s(u"李明"), {{u"6903002", u"1"}, {u"6901001", u"6"}}, QString(),
                  true);
}

/// One shot through the main menu. Returns false when it was skipped.
bool take(const Shot& shot, const QString& file)
{
    ShotPrompt& p = *shotPrompt;
    p.buttons = shot.buttons;
    p.result = shot.result;
    p.fillDialog = shot.fillDialog;
    p.file = file;
    p.saved = false;
    p.skipped.clear();
    closeChildren();
    QWidget* child = openChild(shot.entry);
    if (!p.done()) {
        if (!child) {
            p.skipped = QStringLiteral("the menu entry opens nothing yet");
        } else {
            if (shot.fill) {
                shot.fill(child);
                settle();
            }
            if (!p.buttons.isEmpty())
                p.pressNext(child);
            if (!p.done())
                p.save(child->parentWidget());
        }
    }
    if (!p.saved)
        note(QStringLiteral("skipped %1: %2").arg(shot.name, p.skipped));
    return p.saved;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: kelvara_shots --out DIR [NAME...]\n       kelvara_shots --list\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    setUpApplication();
    QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("--list")}) {
        for (const Shot& shot : shots())
            std::printf("%s\n", qPrintable(shot.name));
        return 0;
    }
    if (args.size() < 2 || args[0] != u"--out")
        usage();
    const QDir out(args[1]);
    QDir().mkpath(out.path());
    const QStringList wanted = args.mid(2);

    auto owned = std::make_unique<ShotPrompt>();
    shotPrompt = owned.get();
    setPrompt(std::move(owned));

    QTemporaryDir data;
    int skipped = 0;
    try {
        setDataFolder(data.path());
        Connection::createDatabase(databasePath());
        TDM1 dm(databasePath());
        dm.connectDatabase();
        writeMasterData();

        TFmain1 mainWindow;
        mainWindow.refreshCaption();
        createPrintLayouts();
        const auto want = [&wanted](const QString& name) {
            return wanted.isEmpty() || wanted.contains(name);
        };
        {
            TFdl1 login;
            login.ComboBox1->setCurrentIndex(login.ComboBox1->findText(schema::administratorName()));
            login.Edit1->setText(schema::defaultAdministratorPassword());
            login.show();
            settle();
            if (want(QStringLiteral("login")))
                login.grab().save(out.filePath(QStringLiteral("login.png")), "PNG");
            login.okClick();
            if (login.result() != QDialog::Accepted)
                throw CommandError(QStringLiteral("the login failed"));
        }
        mainWindow.resize(1100, 720);
        mainWindow.show();
        mainWindow.showNavigationChart();
        settle(300);
        if (want(QStringLiteral("main")))
            mainWindow.grab().save(out.filePath(QStringLiteral("main.png")), "PNG");
        // Nothing the screens might ask while the documents are entered is a picture.
        shotPrompt->filling = true;
        enterDocuments();
        shotPrompt->filling = false;
        for (const Shot& shot : shots()) {
            if (shot.entry.isEmpty() || !want(shot.name))
                continue;
            if (!take(shot, out.filePath(shot.name + QStringLiteral(".png"))))
                ++skipped;
        }
        closeChildren();
    } catch (const CommandError& e) {
        note(e.text());
        setPrompt(nullptr);
        return 1;
    }
    setPrompt(nullptr);
    note(QStringLiteral("%1 skipped").arg(skipped));
    return 0;
}
