/*
 * Carries records across the QML border as JSON text. Inbound, an object is serialised and given
 * to a list reader; outbound, the record's JSON dump is parsed again into a QJsonObject.
 */
#pragma once

#include "repository/models/json_dump.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Records handed over by QML as JSON objects, and back.

// The record read from the object by readList, which throws when it rejects it.
template <class Record>
[[nodiscard]] Record recordFromJson(const QJsonObject &object,
                                    std::vector<Record> (*readList)(std::string_view))
{
    // The reader expects a list, so the object is put in brackets: {"a":1} becomes [{"a":1}].
    const QByteArray text = "[" + QJsonDocument(object).toJson(QJsonDocument::Compact) + "]";
    std::vector<Record> records = readList(std::string_view(text.constData(), text.size()));
    return std::move(records.front());
}

template <class Record> [[nodiscard]] QJsonObject recordToJson(const Record &record)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(dumpJson(record.toJson()))).object();
}

template <class Record> [[nodiscard]] QJsonObject recordAt(const std::vector<Record> &list, int row)
{
    // The sign is tested before the cast, because -1 as std::size_t would be a huge index.
    if (row < 0 || std::size_t(row) >= list.size())
        return {};
    return recordToJson(list[std::size_t(row)]);
}

[[nodiscard]] inline QVariant textValue(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

[[nodiscard]] inline QVariant textValue(std::optional<std::string_view> text)
{
    // An absent text gives an invalid QVariant, while an empty one stays an empty text.
    return text ? textValue(*text) : QVariant();
}
