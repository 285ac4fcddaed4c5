#pragma once

#include "helpers/constants.h"

#include <QObject>
#include <QString>

// The fixed outside addresses that screens show or open.
class FixedAddressesQml : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString termsOfServiceUrl READ termsOfServiceUrl CONSTANT)
    Q_PROPERTY(QString makerUrl READ makerUrl CONSTANT)
    Q_PROPERTY(QString makerShortAddress READ makerShortAddress CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QString termsOfServiceUrl() { return text(constants::kTermsOfServiceUrl); }
    [[nodiscard]] static QString makerUrl() { return text(constants::kMakerUrl); }
    [[nodiscard]] static QString makerShortAddress() { return text(constants::kMakerShortAddress); }

private:
    static QString text(std::string_view value)
    {
        return QString::fromUtf8(value.data(), qsizetype(value.size()));
    }
};
