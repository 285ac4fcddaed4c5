"""Test media of the demo provider, generated once with ffmpeg and cached.

A folder holds the files together with a stamp naming MEDIA_VERSION; a folder
whose stamp differs (or is missing) is filled again. A lock file keeps two
providers that start together from generating into the same folder at once.
"""

import fcntl
import os
import shutil
import subprocess
import sys
import time

# Raise when the files below change, so that cached folders are filled anew.
MEDIA_VERSION = "4"

LIVE_FILE = "live.ts"
MOVIE_FILE = "movie.mp4"
EPISODE_FILE = "episode.mp4"
MOVIE_SECONDS = 120
EPISODE_SECONDS = 60
# The live stream is one encoded minute repeated: ten times faster to make than ten minutes.
LIVE_LOOP_SECONDS = 60
LIVE_LOOPS = 10
LIVE_SECONDS = LIVE_LOOP_SECONDS * LIVE_LOOPS
# A live channel and a movie with two sound tracks and a subtitle track.
LIVE_TRACKS_FILE = "live-tracks.mkv"
LIVE_TRACKS_SECONDS = 120
MOVIE_TRACKS_FILE = "movie-tracks.mp4"
# (language, title, tone) of each sound track; the subtitles are English.
SOUND_TRACKS = (("eng", "English", 440), ("fra", "Français", 880))
# The free channels' HLS playlist and its segments (the live stream, cut).
FREE_DIR = "free"
FREE_PLAYLIST = "index.m3u8"

# Pictures for logos, posters, covers and backdrops: name -> (size, two colours).
PICTURES = {
    "logo-1": ("128x128", "0xc0392b", "0x2c3e50"),
    "logo-2": ("128x128", "0x27ae60", "0x16a085"),
    "logo-3": ("128x128", "0x2980b9", "0x8e44ad"),
    "logo-4": ("128x128", "0xf39c12", "0xd35400"),
    "poster-1": ("300x450", "0x8e2020", "0x20208e"),
    "poster-2": ("300x450", "0x208e50", "0x102040"),
    "poster-3": ("300x450", "0xc08020", "0x401020"),
    "poster-4": ("300x450", "0x6020a0", "0x20a0a0"),
    "backdrop-1": ("640x360", "0x203040", "0xa04020"),
    "backdrop-2": ("640x360", "0x104020", "0x80a0c0"),
    "banner-1": ("728x90", "0x1a5276", "0xe67e22"),
    "banner-2": ("728x90", "0x145a32", "0xf1c40f"),
}

_STAMP = "VERSION"
# What making them takes on a busy two-core machine, as told before it starts.
MAKING_SECONDS = 20
_VIDEO = ["-c:v", "libx264", "-preset", "ultrafast", "-g", "50", "-b:v", "150k",
          "-maxrate", "200k", "-bufsize", "400k", "-pix_fmt", "yuv420p"]
_AUDIO = ["-c:a", "aac", "-b:a", "32k", "-ac", "1"]


def default_dir():
    cache = os.environ.get("XDG_CACHE_HOME")
    if cache:
        return os.path.join(cache, "lumaro-demo-provider", "media-v" + MEDIA_VERSION)
    return os.path.join("/tmp", f"lumaro-demo-provider-{os.getuid()}", "media-v" + MEDIA_VERSION)


def _source(pattern, seconds, tone):
    return ["-f", "lavfi", "-i", f"{pattern}=size=320x180:rate=25",
            "-f", "lavfi", "-i", f"sine=frequency={tone}:sample_rate=48000",
            "-t", str(seconds)]


def _video_jobs():
    """(file name, ffmpeg arguments before the output) of every video file."""
    return [
        # +faststart puts the index first, so a player can start and seek over HTTP.
        (MOVIE_FILE, _source("testsrc2", MOVIE_SECONDS, 660) + _VIDEO + _AUDIO
         + ["-movflags", "+faststart", "-f", "mp4"]),
        (EPISODE_FILE, _source("testsrc", EPISODE_SECONDS, 880) + _VIDEO + _AUDIO
         + ["-movflags", "+faststart", "-f", "mp4"]),
    ]


def _with_tracks(seconds, subtitles, subtitle_codec):
    """Arguments before the output of a file with SOUND_TRACKS and a subtitle track."""
    arguments = ["-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25"]
    for _, _, tone in SOUND_TRACKS:
        arguments += ["-f", "lavfi", "-i", f"sine=frequency={tone}:sample_rate=48000"]
    arguments += ["-i", subtitles, "-t", str(seconds), "-map", "0:v"]
    for index in range(len(SOUND_TRACKS)):
        arguments += ["-map", f"{index + 1}:a"]
    arguments += ["-map", f"{len(SOUND_TRACKS) + 1}:s"] + _VIDEO + _AUDIO
    arguments += ["-c:s", subtitle_codec]
    for index, (language, title, _) in enumerate(SOUND_TRACKS):
        arguments += [f"-metadata:s:a:{index}", f"language={language}",
                      f"-metadata:s:a:{index}", f"title={title}"]
    return arguments + ["-metadata:s:s:0", "language=eng", "-metadata:s:s:0", "title=Subtitles"]


def _write_subtitles(path, seconds):
    """One numbered line every 5 seconds."""
    with open(path, "w", encoding="utf-8") as f:
        for number, start in enumerate(range(0, seconds, 5), 1):
            f.write(f"{number}\n00:{start // 60:02d}:{start % 60:02d},000 --> "
                    f"00:{(start + 4) // 60:02d}:{(start + 4) % 60:02d},000\n"
                    f"Line {number}\n\n")


def _ffmpeg(arguments):
    command = ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", *arguments]
    subprocess.run(command, check=True, stdin=subprocess.DEVNULL)


def _make_live(folder):
    live = os.path.join(folder, LIVE_FILE)
    _ffmpeg(_source("testsrc2", LIVE_LOOP_SECONDS, 440) + _VIDEO + _AUDIO
            + ["-f", "mpegts", live + ".loop"])
    _ffmpeg(["-stream_loop", str(LIVE_LOOPS - 1), "-i", live + ".loop", "-c", "copy",
             "-f", "mpegts", live + ".part"])
    os.remove(live + ".loop")
    os.replace(live + ".part", live)


def _make_free_channels(folder):
    free = os.path.join(folder, FREE_DIR)
    shutil.rmtree(free + ".part", ignore_errors=True)
    os.makedirs(free + ".part")
    _ffmpeg(["-i", os.path.join(folder, LIVE_FILE), "-c", "copy", "-f", "hls", "-hls_time", "6",
             "-hls_list_size", "0", "-hls_playlist_type", "vod",
             "-hls_segment_filename", os.path.join(free + ".part", "segment-%03d.ts"),
             os.path.join(free + ".part", FREE_PLAYLIST)])
    shutil.rmtree(free, ignore_errors=True)
    os.replace(free + ".part", free)


def _make_video(folder, name, arguments):
    target = os.path.join(folder, name)
    _ffmpeg(arguments + [target + ".part"])
    os.replace(target + ".part", target)


def _make_with_tracks(folder):
    subtitles = os.path.join(folder, "subtitles.srt")
    _write_subtitles(subtitles, max(LIVE_TRACKS_SECONDS, MOVIE_SECONDS))
    _make_video(folder, LIVE_TRACKS_FILE, _with_tracks(LIVE_TRACKS_SECONDS, subtitles, "srt")
                + ["-f", "matroska"])
    _make_video(folder, MOVIE_TRACKS_FILE, _with_tracks(MOVIE_SECONDS, subtitles, "mov_text")
                + ["-movflags", "+faststart", "-f", "mp4"])
    os.remove(subtitles)


def _make_pictures(folder):
    # All pictures in one run: one ffmpeg start instead of one per picture.
    inputs, outputs = [], []
    for index, (name, (size, first, second)) in enumerate(PICTURES.items()):
        width, height = size.split("x")
        inputs += ["-f", "lavfi", "-i", f"gradients=s={size}:c0={first}:c1={second}"
                                        f":x0=0:y0=0:x1={width}:y1={height}"]
        outputs += ["-map", f"{index}:v", "-frames:v", "1", "-f", "image2",
                    os.path.join(folder, name + ".png.part")]
    _ffmpeg(inputs + outputs)
    for name in PICTURES:
        target = os.path.join(folder, name + ".png")
        os.replace(target + ".part", target)


def _steps():
    """(what the step makes, the step) in the order they run."""
    videos = [(name, lambda folder, name=name, arguments=arguments:
               _make_video(folder, name, arguments)) for name, arguments in _video_jobs()]
    return [(f"{LIVE_FILE}, the live channels' stream", _make_live),
            ("the free channels' HLS playlist", _make_free_channels),
            *videos,
            (f"{LIVE_TRACKS_FILE} and {MOVIE_TRACKS_FILE}, two sound tracks and subtitles",
             _make_with_tracks),
            ("logos, posters, backdrops and banners", _make_pictures)]


def _say(line):
    print(f"demo-provider: {line}", file=sys.stderr, flush=True)


def _generate(folder):
    steps = _steps()
    for number, (what, step) in enumerate(steps, 1):
        _say(f"  {number}/{len(steps)}: {what}")
        step(folder)


def ensure_media(folder):
    """Fills `folder` unless it already holds this version's files."""
    os.makedirs(folder, exist_ok=True)
    stamp = os.path.join(folder, _STAMP)
    with open(os.path.join(folder, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            with open(stamp) as f:
                if f.read().strip() == MEDIA_VERSION:
                    return
        except FileNotFoundError:
            pass
        began = time.monotonic()
        _say(f"making the demo's videos and pictures with ffmpeg in {folder}: once, about "
             f"{MAKING_SECONDS} s on two cores; later starts reuse them")
        _generate(folder)
        with open(stamp, "w") as f:
            f.write(MEDIA_VERSION + "\n")
        _say(f"videos and pictures ready after {time.monotonic() - began:.0f} s")
