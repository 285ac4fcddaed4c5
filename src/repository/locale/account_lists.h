#pragma once

#include "helpers/log.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/storage.h"
#include "repository/models/json_dump.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The lists that the container "favorites" keeps per account: each under the
// signed-in user name followed by the list's suffix, as one JSON text.

// The signed-in account's user name; nothing when no account is signed in.
// Throws when the stored account has no user part.
[[nodiscard]] QCoro::Task<std::optional<std::string>> signedInUserName();

// The text stored under the key; nothing when none is stored. Throws when the
// stored value is not a text.
[[nodiscard]] std::optional<std::string> storedListText(std::string_view key);

// The records' JSON, each compact, joined by ", " between "[" and "]".
template <class Record> [[nodiscard]] std::string listText(const std::vector<Record> &records)
{
    std::string text = "[";
    for (const Record &record : records) {
        if (text.size() > 1)
            text += ", ";
        text += dumpJson(record.toJson());
    }
    text += ']';
    return text;
}

// The signed-in account's list under username + suffix, read by readList; an
// empty list when there is none, and on any failure, which is logged after
// errorPrefix.
template <class Record>
QCoro::Task<std::vector<Record>> readAccountList(std::string suffix,
                                                 std::vector<Record> (*readList)(std::string_view),
                                                 QString errorPrefix)
{
    try {
        QCoro::Task<std::optional<std::string>> lookingUp = signedInUserName();
        const std::optional<std::string> userName = co_await lookingUp;
        if (!userName)
            co_return std::vector<Record>{};
        const std::optional<std::string> text = storedListText(*userName + suffix);
        if (!text)
            co_return std::vector<Record>{};
        co_return readList(*text);
    } catch (const std::exception &error) {
        writeLog(errorPrefix + QString::fromUtf8(error.what()));
    }
    co_return std::vector<Record>{};
}

// Replaces the signed-in account's list under username + suffix and waits
// until the store has saved it. False when no account is signed in (nothing
// is written); a failure is logged after errorPrefix and still gives true.
template <class Record>
QCoro::Task<bool> writeAccountList(std::string suffix, std::vector<Record> records,
                                   QString errorPrefix)
{
    try {
        QCoro::Task<std::optional<std::string>> lookingUp = signedInUserName();
        const std::optional<std::string> userName = co_await lookingUp;
        if (!userName)
            co_return false;
        QCoro::Task<void> written =
            favoritesLocale().write(*userName + suffix, StoredValue(listText(records)));
        co_await written;
    } catch (const std::exception &error) {
        writeLog(errorPrefix + QString::fromUtf8(error.what()));
    }
    co_return true;
}
