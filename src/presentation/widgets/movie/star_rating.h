#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>

// How much of each of the five stars a rating text fills, from the left: the
// text read as a number, unscaled (5 and more fill all); a text that is no
// number fills none.
[[nodiscard]] std::array<double, 5> starFills(const QString &rating);

class StarRating : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A variant list: a Repeater reads a QList<double> as one number, not as five.
    Q_INVOKABLE [[nodiscard]] QVariantList fills(const QString &rating) const;
};
