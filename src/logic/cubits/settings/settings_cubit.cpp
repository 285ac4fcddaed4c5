/*
 * Asks the native side for a text over a method channel and logs it. The state emitted afterwards
 * carries no data; when anything derived from std::exception is thrown, the error is logged
 * instead.
 */
#include "logic/cubits/settings/settings_cubit.h"

#include "helpers/log.h"
#include "platform/method_channel.h"

#include <QPointer>

SettingsCubit::SettingsCubit(QObject *parent) : StateHolder(SettingsState{}, parent) {}

QCoro::Task<> SettingsCubit::getSettingsCode()
{
    // Turns null if the cubit is destroyed during the wait, and the emission is then skipped.
    QPointer<SettingsCubit> self(this);
    try {
        // Named before awaiting: GCC 12 mishandles temporaries in co_await.
        const MethodChannel channel(QStringLiteral("main_activity_channel"));
        QCoro::Task<QVariant> asking = channel.invokeMethod(QStringLiteral("getData"));
        const QVariant reply = co_await asking;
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
