#pragma once

#include "repository/locale/key_value_store.h"

#include <QCoroTask>
#include <QString>

// The description of the StorageError the task ends with; empty when it
// succeeds. (QCoro::waitFor never returns from a task that throws.)
inline QCoro::Task<QString> failureOf(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (const StorageError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}
