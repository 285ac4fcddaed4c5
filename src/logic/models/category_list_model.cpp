/*
 * Supplies categories to the base list model, which works with rows of the source list. The list
 * is shared with its owner instead of copied, and a null pointer counts as no rows.
 */
#include "logic/models/category_list_model.h"

#include "helpers/helpers.h"

void CategoryListModel::show(std::shared_ptr<const std::vector<CategoryModel>> categories)
{
    resetList([&] { m_categories = std::move(categories); });
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{CategoryIdRole, "category_id"},
                                              {CategoryNameRole, "category_name"},
                                              {ParentIdRole, "parent_id"}};
    return names;
}

int CategoryListModel::sourceCount() const
{
    return m_categories ? int(m_categories->size()) : 0;
}

QVariant CategoryListModel::sourceData(int sourceRow, int role) const
{
    // at() checks nothing, so sourceRow must lie from 0 to below sourceCount().
    const CategoryModel &category = at(sourceRow);
    switch (role) {
    case CategoryIdRole:
        return displayText(category.category_id());
    case CategoryNameRole:
        return displayText(category.category_name(), kShownLineBytes);
    case ParentIdRole:
        return displayText(category.parent_id());
    default:
        return {};
    }
}

RecordHandle CategoryListModel::sourceRecord(int sourceRow) const
{
    return RecordHandle(at(sourceRow));
}

QString CategoryListModel::searchedText(int sourceRow) const
{
    // The search gets the whole name, not the one cut for display, so a match can lie beyond the
    // part a view shows.
    return displayText(at(sourceRow).category_name());
}
