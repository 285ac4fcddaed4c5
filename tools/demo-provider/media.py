"""Test media of the demo provider, generated once with ffmpeg and cached.

A folder holds the files together with a stamp naming MEDIA_VERSION; a folder
whose stamp differs (or is missing) is filled again. A lock file keeps two
providers that start together from generating into the same folder at once.
"""

import fcntl
import os
import subprocess
import sys
import time

# Raise when the files below change, so that cached folders are filled anew.
MEDIA_VERSION = "1"

LIVE_FILE = "live.ts"
MOVIE_FILE = "movie.mp4"
EPISODE_FILE = "episode.mp4"
MOVIE_SECONDS = 120
EPISODE_SECONDS = 60
LIVE_SECONDS = 600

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
}

_STAMP = "VERSION"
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


def _jobs(folder):
    """(file name, ffmpeg arguments after the input options) of every file."""
    jobs = [
        (LIVE_FILE, _source("testsrc2", LIVE_SECONDS, 440) + _VIDEO + _AUDIO + ["-f", "mpegts"]),
        # +faststart puts the index first, so a player can start and seek over HTTP.
        (MOVIE_FILE, _source("testsrc2", MOVIE_SECONDS, 660) + _VIDEO + _AUDIO
         + ["-movflags", "+faststart", "-f", "mp4"]),
        (EPISODE_FILE, _source("testsrc", EPISODE_SECONDS, 880) + _VIDEO + _AUDIO
         + ["-movflags", "+faststart", "-f", "mp4"]),
    ]
    for name, (size, first, second) in PICTURES.items():
        width, height = size.split("x")
        gradient = (f"gradients=s={size}:c0={first}:c1={second}"
                    f":x0=0:y0=0:x1={width}:y1={height}")
        jobs.append((name + ".png", ["-f", "lavfi", "-i", gradient, "-frames:v", "1",
                                     "-f", "image2"]))
    return jobs


def _generate(folder):
    for name, arguments in _jobs(folder):
        target = os.path.join(folder, name)
        partial = target + ".part"
        command = ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
                   *arguments, partial]
        subprocess.run(command, check=True, stdin=subprocess.DEVNULL)
        os.replace(partial, target)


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
        print(f"demo-provider: generating media in {folder}", file=sys.stderr, flush=True)
        _generate(folder)
        with open(stamp, "w") as f:
            f.write(MEDIA_VERSION + "\n")
        print(f"demo-provider: media ready after {time.monotonic() - began:.1f} s",
              file=sys.stderr, flush=True)
