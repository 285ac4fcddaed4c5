#pragma once

#include <QObject>
#include <QVariant>

// The shared helpers as seen from QML. A null or undefined argument stands for
// "nothing".
class HelpersQml : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] bool isTv(double windowWidth) const;
    Q_INVOKABLE [[nodiscard]] QString expirationDate(const QVariant &expDate) const;
    Q_INVOKABLE [[nodiscard]] QString dateNowWelcome() const;
    Q_INVOKABLE [[nodiscard]] QString getTimeFromDate(const QString &dateTime) const;
    Q_INVOKABLE [[nodiscard]] bool checkEpgTimeIsNow(const QString &start,
                                                     const QString &end) const;
    Q_INVOKABLE [[nodiscard]] QString getDurationMovie(const QVariant &duration) const;
};
