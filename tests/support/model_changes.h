#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

// The row signals a model sends, by kind, while QAbstractItemModelTester
// checks the model after each of them.
struct ModelChanges
{
    explicit ModelChanges(QAbstractItemModel *model)
        : inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved),
          reset(model, &QAbstractItemModel::modelReset),
          tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {}

    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy reset;
    QAbstractItemModelTester tester;
};

// One role of every row, as texts.
inline QStringList columnOf(const QAbstractItemModel *model, const QByteArray &role)
{
    const int roleId = model->roleNames().key(role, -1);
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->data(model->index(row, 0), roleId).toString();
    return values;
}
