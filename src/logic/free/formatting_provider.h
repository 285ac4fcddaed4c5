#pragma once

#include <QObject>
#include <QVariantMap>

// Formats what the free channel list draws. A store without data: its one
// action gives the icon before each channel and changes nothing.
class FormattingProvider : public QObject
{
    Q_OBJECT

public:
    static constexpr QLatin1StringView kFormatIconAction{"_FormattingProvider.formatIcon"};

    using QObject::QObject;

    // The red satellite dish: {"code": Font Awesome code point, "color"}.
    Q_INVOKABLE QVariantMap formatIcon();

signals:
    // An action of the store ran (observers see its name).
    void actionRan(const QString &name);
};
