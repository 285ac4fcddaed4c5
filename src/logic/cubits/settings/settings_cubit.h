#pragma once

#include "logic/state_holder.h"

#include <QCoroTask>

// No fields: each emission only tells listeners that the native answer came.
struct SettingsState
{};

class SettingsCubit : public StateHolder<SettingsState>
{
    Q_OBJECT

public:
    explicit SettingsCubit(QObject *parent = nullptr);

    // Asks the native side for its settings text; never throws.
    QCoro::Task<> getSettingsCode();
    Q_INVOKABLE void requestSettingsCode() { getSettingsCode(); }
};
