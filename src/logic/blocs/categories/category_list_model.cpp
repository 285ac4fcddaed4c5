/*
 * Serves a shared, read-only category vector as a flat list: show swaps the vector inside a model
 * reset, and views then read rows and texts through the roles.
 */
#include "logic/blocs/categories/category_list_model.h"

void CategoryListModel::show(std::shared_ptr<const std::vector<CategoryModel>> categories)
{
    beginResetModel();
    m_categories = std::move(categories);
    endResetModel();
}

int CategoryListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent has no rows; neither has a model that was
    // never given a list.
    if (parent.isValid() || !m_categories)
        return 0;
    return int(m_categories->size());
}

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside the list, which also keeps the null pointer from being dereferenced
    // below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CategoryModel &category = (*m_categories)[std::size_t(index.row())];
    std::string_view value;
    switch (role) {
    case Qt::DisplayRole:
    case CategoryNameRole:
        value = category.category_name();
        break;
    case CategoryIdRole:
        value = category.category_id();
        break;
    case ParentIdRole:
        value = category.parent_id();
        break;
    default:
        return {};
    }
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

QHash<int, QByteArray> CategoryListModel::roleNames() const
{
    return {{CategoryIdRole, "category_id"},
            {CategoryNameRole, "category_name"},
            {ParentIdRole, "parent_id"}};
}
