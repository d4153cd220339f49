/*
 * Builds the list screen of each kind of party from its PartyKind. One spec function turns the
 * kind into a title, columns, the shared query object and seven commands. The three concrete
 * screens differ only in the party type and the object name they pass. Several command lambdas
 * capture the kind by reference, so the object partyKind returns must outlive every screen built
 * from it; the form also keeps it as m_kind.
 */
#include "masterdata/ui/partylist.h"

#include "masterdata/partyrules.h"
#include "masterdata/ui/partydialogs.h"
#include "masterdata/ui/partyview.h"
#include "masterdata/ui/tfdr1.h"
#include "store/guards.h"
#include "ui/prompt.h"
#include "ui/sheetexport.h"
#include "ui/shell.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

namespace {

// Every command looks the query object up again through partyView when it runs, rather than
// holding a pointer taken here.
ListScreenSpec partyListSpec(const PartyKind& k, const QString& name)
{
    ListScreenSpec s;
    s.objectName = name;
    s.title = k.listTitle;
    s.query = [&k] { return partyView(k); };
    s.columns = k.listColumns;
    s.notOpenWarning = guards::tableNotQueried();
    // The whole kind is listed into the shared view as soon as the screen is created.
    s.onCreate = [&k](ListScreen&) { parties::listAll(*partyView(k), k); };

    // The type is copied by value so that the add, change and query lambdas do not depend on k;
    // remove, print and import still reach k by reference.
    const PartyType type = k.type;
    ListCommand add{QStringLiteral("新增"), [type](ListScreen& screen) {
                        auto d = makeEditDialog(type, PartyEditDialog::State::Add, &screen);
                        prompt().exec(d.get());
                    }};
    // The count label keeps the count of the last listing or deletion.
    add.refreshesFooter = false;
    ListCommand change{QStringLiteral("修改"),
                       [type](ListScreen& screen) {
                           auto d = makeEditDialog(type, PartyEditDialog::State::Change, &screen);
                           d->fillFromCurrent();
                           prompt().exec(d.get());
                       },
                       true, k.nothingToChange};
    change.onDoubleClick = true;
    change.readsStoredRow = true;
    ListCommand remove{QStringLiteral("删除"),
                       [&k](ListScreen&) {
                           // The party is removed through the party rules by the current row's id,
                           // and the row is then taken out of the listed view.
                           parties::remove(shell::session(), k, partyView(k)->integer(QStringLiteral("id")));
                           // Taken out of the list as it is no longer stored.
                           partyView(k)->refreshCurrent();
                       },
                       true, k.nothingToDelete, k.confirmDelete};
    remove.inPopup = true;
    ListCommand query{QStringLiteral("查询"), [type](ListScreen& screen) {
                          auto d = makeQueryDialog(type, &screen);
                          prompt().exec(d.get());
                      }};
    ListCommand print{QStringLiteral("打印"),
                      [&k](ListScreen& screen) {
                          // The print layout is filled from the rows the shared view currently
                          // lists, with the current shop's print information.
                          previewLayout(parties::fillPrint(*partyView(k), k, currentShopPrintInfo()),
                                        &screen);
                      },
                      true};
    // The kind's table name is the keyword runImportDialog looks up; a keyword with no import mode
    // opens nothing.
    ListCommand import{QStringLiteral("导入"), [&k](ListScreen& screen) { runImportDialog(k.table, screen); },
                       true};
    // This order is the order the commands take on the screen; export is the shared sheet-export
    // command.
    s.commands = {add, change, remove, query, import, exportCommand(), print};
    return s;
}

} // namespace

// The base is built before m_kind, so the spec has to call partyKind itself and cannot use the
// member.
PartyListForm::PartyListForm(PartyType type, const QString& name, QWidget* parent)
    : ListScreen(partyListSpec(partyKind(type), name), parent), m_kind(partyKind(type))
{}

// The object name passed matches each class name.
TFghs1::TFghs1(QWidget* parent) : PartyListForm(PartyType::Supplier, QStringLiteral("TFghs1"), parent) {}
TFkh1::TFkh1(QWidget* parent) : PartyListForm(PartyType::Customer, QStringLiteral("TFkh1"), parent) {}
TFyg1::TFyg1(QWidget* parent) : PartyListForm(PartyType::Employee, QStringLiteral("TFyg1"), parent) {}
