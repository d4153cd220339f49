#pragma once

class QTreeWidget;

/// Fills a category tree: the root "全部类别" with one node per product category.
void fillCategoryTree(QTreeWidget* tree);
