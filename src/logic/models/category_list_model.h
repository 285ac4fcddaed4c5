#pragma once

#include "logic/models/record_list_model.h"
#include "repository/models/category.h"

#include <memory>
#include <vector>

// The category list of a section's state, shown without copying it; the
// search looks in the category names.
class CategoryListModel : public RecordListModel
{
    Q_OBJECT

public:
    enum Role { CategoryIdRole = Qt::UserRole, CategoryNameRole, ParentIdRole };

    using RecordListModel::RecordListModel;

    // The list of a new state, kept alive with it.
    void show(std::shared_ptr<const std::vector<CategoryModel>> categories);

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

protected:
    [[nodiscard]] int sourceCount() const override;
    [[nodiscard]] QVariant sourceData(int sourceRow, int role) const override;
    [[nodiscard]] RecordHandle sourceRecord(int sourceRow) const override;
    [[nodiscard]] QString searchedText(int sourceRow) const override;

private:
    [[nodiscard]] const CategoryModel &at(int sourceRow) const
    {
        return (*m_categories)[std::size_t(sourceRow)];
    }

    std::shared_ptr<const std::vector<CategoryModel>> m_categories;
};
