/*
 * Gives QML read-only access to three of the process-wide addresses. The getters copy from the
 * shared set, so the first property read may trigger the loading of the files; CONSTANT holds
 * because that set is not reloaded.
 */
#pragma once

#include "helpers/fixed_addresses.h"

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

    [[nodiscard]] static QString termsOfServiceUrl()
    {
        return FixedAddresses::current().termsOfServiceUrl;
    }
    [[nodiscard]] static QString makerUrl() { return FixedAddresses::current().makerUrl; }
    [[nodiscard]] static QString makerShortAddress()
    {
        return FixedAddresses::current().makerShortAddress;
    }
};
