#pragma once

#include "logic/state_holder.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// No fields: each emission only tells listeners that the native answer came.
struct SettingsState
{};

class SettingsCubit : public StateHolder<SettingsState>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // No default parent: a default-constructible singleton would be made by
    // the QML engine itself instead of through create().
    explicit SettingsCubit(QObject *parent);

    // The application's one instance, kept by the state holder registry.
    static SettingsCubit *create(QQmlEngine *, QJSEngine *);

    // Asks the native side for its settings text; never throws.
    QCoro::Task<> getSettingsCode();
    Q_INVOKABLE void requestSettingsCode() { getSettingsCode(); }
};
