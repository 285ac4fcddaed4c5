#pragma once

#include "repository/models/category.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "repository/models/watching.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <type_traits>
#include <variant>

// The records that the list models hand over.
template <class Record>
concept HandledRecord = std::is_same_v<Record, CategoryModel> ||
    std::is_same_v<Record, ChannelLive> || std::is_same_v<Record, ChannelMovie> ||
    std::is_same_v<Record, ChannelSerie> || std::is_same_v<Record, WatchingModel>;

// One record of a list, handed to QML and back as it is. QML keeps it as an
// opaque value and reads its fields by key; nothing converts the record on
// the way, so a raw 7.0 stays 7.0 and nested keys keep their order.
class RecordHandle
{
    Q_GADGET
    Q_PROPERTY(bool valid READ valid)

    using Held =
        std::variant<std::monostate, std::shared_ptr<const CategoryModel>,
                     std::shared_ptr<const ChannelLive>, std::shared_ptr<const ChannelMovie>,
                     std::shared_ptr<const ChannelSerie>, std::shared_ptr<const WatchingModel>>;

public:
    RecordHandle() = default;
    template <HandledRecord Record>
    explicit RecordHandle(Record record)
        : m_record(std::make_shared<const Record>(std::move(record)))
    {}

    [[nodiscard]] bool valid() const { return m_record.index() != 0; }

    // The record, when the handle holds one of that kind.
    template <class Record> [[nodiscard]] const Record *get() const
    {
        const auto *held = std::get_if<std::shared_ptr<const Record>>(&m_record);
        return held ? held->get() : nullptr;
    }

    // The field under key as the record's JSON form holds it: a text, a
    // number, true or false, null, or the compact JSON text of a list or
    // object; undefined for a key the record does not have.
    Q_INVOKABLE QVariant value(const QString &key) const;

private:
    Held m_record;
};
