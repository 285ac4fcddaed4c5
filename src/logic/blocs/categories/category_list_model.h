/*
 * Declares a read-only list model over a category vector that it shares with whoever supplied it;
 * each new vector replaces the whole list.
 */
#pragma once

#include "repository/models/category.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

// A category list of a state, shown to QML without copying it.
class CategoryListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Starts above Qt::UserRole to stay clear of Qt's own roles.
    enum Role { CategoryIdRole = Qt::UserRole + 1, CategoryNameRole, ParentIdRole };

    using QAbstractListModel::QAbstractListModel;

    void show(std::shared_ptr<const std::vector<CategoryModel>> categories);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    // Null until the first show, which counts as an empty list.
    std::shared_ptr<const std::vector<CategoryModel>> m_categories;
};
