/*
 * Replaces the state with the requested view size on each call.
 */
#include "logic/cubits/video/video_cubit.h"

VideoCubit::VideoCubit(QObject *parent) : StateHolder(VideoState{}, parent) {}

void VideoCubit::changeUrlVideo(bool fullStream)
{
    emitState(VideoState{fullStream});
}
