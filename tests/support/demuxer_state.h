#pragma once

#include "platform/media_player.h"
#include "platform/mpv_core.h"

#include <QByteArray>

#include <mpv/client.h>

// True once the player's demuxer has read its whole stream into its cache
// (the demo live stream takes about a second and a half over loopback).
inline bool readToEnd(const MediaPlayer &player)
{
    mpv_node state;
    if (!player.core() || mpv_get_property(player.core()->handle(), "demuxer-cache-state",
                                           MPV_FORMAT_NODE, &state) < 0)
        return false;
    bool eof = false;
    if (state.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list *fields = state.u.list;
        for (int i = 0; i < fields->num; ++i) {
            if (qstrcmp(fields->keys[i], "eof") == 0 && fields->values[i].format == MPV_FORMAT_FLAG)
                eof = fields->values[i].u.flag;
        }
    }
    mpv_free_node_contents(&state);
    return eof;
}
