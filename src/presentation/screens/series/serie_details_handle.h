#pragma once

#include "logic/models/record_list_model.h"
#include "repository/models/serie_details.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <utility>

// The details of one series, handed from screen to screen as they were read:
// QML keeps them as an opaque value and nothing converts them on the way.
class SerieDetailsHandle
{
    Q_GADGET
    QML_VALUE_TYPE(serieDetails)
    Q_PROPERTY(bool valid READ valid)

public:
    SerieDetailsHandle() = default;
    explicit SerieDetailsHandle(SerieDetails details)
        : m_details(std::make_shared<const SerieDetails>(std::move(details)))
    {}

    [[nodiscard]] bool valid() const { return m_details != nullptr; }
    [[nodiscard]] const SerieDetails *get() const { return m_details.get(); }

    // The addresses of the series' backdrop pictures; none without info.
    [[nodiscard]] QStringList backdrops() const
    {
        QStringList addresses;
        if (m_details && m_details->info())
            for (const std::string &address : m_details->info()->backdrop_path())
                addresses.append(displayText(std::string_view(address)));
        return addresses;
    }

    friend bool operator==(const SerieDetailsHandle &, const SerieDetailsHandle &) = default;

private:
    std::shared_ptr<const SerieDetails> m_details;
};
