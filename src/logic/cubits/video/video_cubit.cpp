#include "logic/cubits/video/video_cubit.h"

#include "app/state_holders.h"

VideoCubit::VideoCubit(QObject *parent) : StateHolder(VideoState{}, parent) {}

void VideoCubit::changeUrlVideo(bool fullStream)
{
    emitState(VideoState{fullStream});
}

VideoCubit *VideoCubit::create(QQmlEngine *, QJSEngine *)
{
    return StateHolders::publish(StateHolders::instance().videoCubit());
}
