#include "logic/cubits/settings/settings_cubit.h"

#include "helpers/log.h"
#include "platform/method_channel.h"

#include <QPointer>

SettingsCubit::SettingsCubit(QObject *parent) : StateHolder(SettingsState{}, parent) {}

QCoro::Task<> SettingsCubit::getSettingsCode()
{
    QPointer<SettingsCubit> self(this);
    try {
        const QVariant reply = co_await MethodChannel(QStringLiteral("main_activity_channel"))
                                   .invokeMethod(QStringLiteral("getData"));
        if (reply.typeId() != QMetaType::QString)
            throw MethodChannelError(std::string("reply is not a text but ") +
                                     (reply.isValid() ? reply.typeName() : "nothing"));
        writeLog(QStringLiteral("DATA: ") + reply.toString());
        if (self)
            self->emitState(SettingsState{});
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
    }
}
