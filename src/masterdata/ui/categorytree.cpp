/*
 * Rebuilds a category tree from scratch: a root with a drive icon and one child per category name
 * read through the session's database, expanded so the categories show at once.
 */
#include "masterdata/ui/categorytree.h"

#include "masterdata/categories.h"
#include "masterdata/productrules.h"
#include "ui/shell.h"

#include <QStyle>
#include <QTreeWidget>

void fillCategoryTree(QTreeWidget* tree)
{
    tree->clear();
    QStyle* style = tree->style();
    QIcon nodeIcon;
    // Closed folder when unselected, open folder when selected; every child shares this one icon.
    nodeIcon.addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    nodeIcon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    auto* root = new QTreeWidgetItem(tree, {allCategories()});
    root->setIcon(0, style->standardIcon(QStyle::SP_DriveHDIcon));
    for (const QString& category : categoryNames(shell::session().db()))
        new QTreeWidgetItem(root, {category});
    for (int i = 0; i < root->childCount(); ++i)
        root->child(i)->setIcon(0, nodeIcon);
    root->setExpanded(true);
}
