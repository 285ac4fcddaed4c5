#!/usr/bin/env python3
"""Lumaro's own IPTV provider on 127.0.0.1, for tests, benchmarks and the demo.

Answers the JSON API at /player_api.php, serves generated live, movie and
episode media at the provider's stream addresses (with HTTP range requests),
and can be told to misbehave (fault switches). See docs/testing.md, "Demo provider".

When ready it prints one line, "LISTENING http://127.0.0.1:<port>", to
standard output; everything else goes to standard error.
"""

import argparse
import http
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# The source tree may be read-only, and it should stay free of caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import media  # noqa: E402

REJECTED_LOGIN = {"user_info": {"auth": 0}}
CONTROL_PATH = "/__control"
REQUESTS_PATH = "/__requests"
API_PATH = "/player_api.php"
MEDIA_SCOPE = "media"
# The catalogue's trailer id: its short link (this provider's base, a slash
# and the id) answers with a movie file, as the video site's would resolve.
TRAILER_ID = "Lm4r0Tr41l3"
API_SCOPE = "api"
LOGIN_SCOPE = "login"

# The free channels' HLS playlists: FREE_PATH/<number>/index.m3u8 and its segments.
FREE_PATH = "free-channels"
FREE_CHANNELS = 5
BANNER_PICTURES = ("banner-1", "banner-2")

# Where the redirect fault sends a request; what follows the prefix is answered as usual.
REDIRECT_PREFIX = "/redirected"

# With the media switch "paced", live streams are sent as a live source sends
# them: a few seconds at once, then at the pace of playback, in small pieces.
LIVE_BURST_SECONDS = 3
LIVE_PIECE_BYTES = 16 * 1024
# How often a paced answer looks at the fault switches while it waits.
LIVE_POLL_SECONDS = 0.1

_API_FAULTS = {"empty", "empty-array", "not-json", "slow", "rejected", "redirect", "drop",
               "long-texts", "long-guide", "near-cap"}
# What "long-texts" puts in details and guides: a plot of a megabyte without a
# blank, names, titles and descriptions of a hundred thousand characters; in
# lists, the first entry's name: a million characters without a blank.
LONG_PARAGRAPH = 1_000_000
LONG_LINE = 100_000
LONG_NAME = 1_000_000
# Under "near-cap", a details answer's plot: a text without a blank that brings
# the answer just under the 16 MiB a client reads of details.
NEAR_CAP_PLOT = 16 * 1024 * 1024 - 64 * 1024
# How many entries a guide holds under "long-guide".
LONG_GUIDE_ENTRIES = 10_000
_MEDIA_FAULTS = {"empty", "slow", "redirect", "drop", "paced", "stall", "self-playlist",
                 "self-list"}
# With the media switch "stall", a stream sends its headers and this much of the live
# stream, then nothing while the switch stays on.
STALL_BYTES = 100
ACTIONS = {"get_live_categories", "get_vod_categories", "get_series_categories",
           "get_live_streams", "get_vod_streams", "get_series", "get_vod_info",
           "get_series_info", "get_short_epg"}
_RANGE = re.compile(r"bytes=(\d*)-(\d*)$")


class Fault:
    """One fault switch: NAME or NAME@SCOPE (scope: api, login, media or an action)."""

    def __init__(self, text):
        self.text = text
        self.name, _, self.scope = text.partition("@")
        self.scope = self.scope or API_SCOPE
        self.status = None
        if self.scope not in ACTIONS | {API_SCOPE, LOGIN_SCOPE, MEDIA_SCOPE}:
            raise ValueError(f"unknown scope in fault {text!r}")
        if self.name.startswith("status:"):
            code = self.name[len("status:"):]
            if not code.isdigit() or not 200 <= int(code) <= 599:
                raise ValueError(f"bad status in fault {text!r}")
            self.status = int(code)
        elif self.name not in (_MEDIA_FAULTS if self.scope == MEDIA_SCOPE else _API_FAULTS):
            raise ValueError(f"unknown fault {text!r}")

    def applies(self, scope, action):
        if self.scope == API_SCOPE:
            return scope == API_SCOPE
        if self.scope == MEDIA_SCOPE:
            return scope == MEDIA_SCOPE
        if scope != API_SCOPE:
            return False
        return self.scope == (action or LOGIN_SCOPE)


class ProviderState:
    """What the handlers share: catalogue, media files, faults and the request record."""

    def __init__(self, args, media_dir):
        self.username = args.username
        self.password = args.password
        self.media_dir = media_dir
        self.size = args.size
        self.verbose = args.verbose
        self.catalogue = None
        self.port = 0
        self._lock = threading.Lock()
        self._faults = [Fault(f) for f in args.fault]
        self._slow_seconds = args.slow_seconds
        self._requests = []
        self._entries = {}
        self._answers = {}

    def bind(self, port):
        self.port = port
        self.catalogue = catalogue.Catalogue(
            f"http://127.0.0.1:{port}", self.username, self.password, self.size)

    def record(self, target):
        with self._lock:
            self._requests.append(target)

    def take_requests(self, clear):
        with self._lock:
            taken = list(self._requests)
            if clear:
                self._requests.clear()
            return taken

    def faults_for(self, scope, action=None):
        with self._lock:
            return [f for f in self._faults if f.applies(scope, action)], self._slow_seconds

    def media_switch_on(self, name):
        with self._lock:
            return any(f.scope == MEDIA_SCOPE and f.name == name for f in self._faults)

    def media_cut(self):
        """A media drop switched on cuts the live answers under way, as a network cut would."""
        return self.media_switch_on("drop")

    def control(self, query):
        """Applies clear, fault (replace), add, remove and slow_seconds, in that order."""
        with self._lock:
            faults = list(self._faults)
            if query.get("clear", [""])[0] not in ("", "0"):
                faults = []
            if "fault" in query:
                faults = [Fault(f) for f in query["fault"] if f]
            faults += [Fault(f) for f in query.get("add", []) if f]
            removed = set(query.get("remove", []))
            faults = [f for f in faults if f.text not in removed]
            if "slow_seconds" in query:
                self._slow_seconds = float(query["slow_seconds"][-1])
            self._faults = faults
            return {"faults": [f.text for f in faults], "slow_seconds": self._slow_seconds}

    def list_answer(self, action, category, long_names=False):
        """The encoded answer of a list action, or None for any other action; with
        long_names, its first entry named as the "long-texts" fault names it.

        Lists do not change while the provider runs, so each is encoded once."""
        build = self._list_builders().get(action)
        if build is None:
            return None
        key = (action, category, long_names)
        with self._lock:
            body = self._answers.get(key)
            entries = self._entries.get(action)
        if body is not None:
            return body
        if entries is None:
            entries = build()
        chosen = [e for e in entries if str(e["category_id"]) == category] if category else entries
        if long_names and chosen:
            chosen = [_long_named(chosen[0]), *chosen[1:]]
        body = catalogue.encode(chosen)
        with self._lock:
            self._entries[action] = entries
            self._answers[key] = body
        return body

    def _list_builders(self):
        listing = self.catalogue
        return {
            "get_live_categories": lambda: listing.categories(catalogue.LIVE),
            "get_vod_categories": lambda: listing.categories(catalogue.MOVIES),
            "get_series_categories": lambda: listing.categories(catalogue.SERIES),
            "get_live_streams": listing.live_streams,
            "get_vod_streams": listing.vod_streams,
            "get_series": listing.series,
        }

    def warm(self):
        """Encodes the long lists (the bulk categories, the whole live section) before the
        first request, which benchmarks would time."""
        if self.size:
            self.list_answer("get_live_streams", catalogue.BULK_LIVE_CATEGORY)
            self.list_answer("get_live_streams", "")
            self.list_answer("get_vod_streams", catalogue.BULK_MOVIE_CATEGORY)

    def redact(self, text):
        for secret in {self.password, urllib.parse.quote(self.password, safe=""),
                       urllib.parse.quote_plus(self.password)}:
            if secret:
                text = text.replace(secret, "***")
        return text

    def redact_path(self, path):
        """The request path with the password masked however the client spelled it:
        as a path segment of a stream address or as the query's password value."""
        raw_path, separator, raw_query = path.partition("?")
        segments = ["***" if urllib.parse.unquote(s, errors="replace") == self.password else s
                    for s in raw_path.split("/")]
        pairs = []
        for pair in raw_query.split("&") if separator else []:
            key, equals, value = pair.partition("=")
            if equals and urllib.parse.unquote_plus(key, errors="replace") == "password":
                value = "***"
            pairs.append(key + equals + value)
        return "/".join(segments) + separator + "&".join(pairs)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
    disable_nagle_algorithm = True
    server_version = "LumaroDemoProvider/1"
    state: ProviderState = None
    _redirected = False

    def do_GET(self):
        self._dispatch()

    def do_HEAD(self):
        self._dispatch()

    def log_message(self, format, *args):
        if self.state.verbose:
            line = format % args
            path = getattr(self, "path", "")
            if path:
                line = line.replace(path, self.state.redact_path(path))
            sys.stderr.write(self.state.redact(
                f"demo-provider: {self.address_string()} {line}\n"))

    # -- routing ---------------------------------------------------------------

    def _dispatch(self):
        raw_path, _, raw_query = self.path.partition("?")
        self._redirected = raw_path.startswith(REDIRECT_PREFIX + "/")
        if self._redirected:
            raw_path = raw_path[len(REDIRECT_PREFIX):]
        query = urllib.parse.parse_qs(raw_query, keep_blank_values=True, errors="replace")
        try:
            if raw_path == CONTROL_PATH:
                return self._send_json(self.state.control(query))
            if raw_path == REQUESTS_PATH:
                return self._send_json(self.state.take_requests("clear" in query))
        except ValueError as error:
            return self._send(400, str(error).encode(), "text/plain; charset=utf-8")
        self.state.record(self.path)
        if raw_path == API_PATH:
            return self._api(query)
        segments = [urllib.parse.unquote(s, errors="replace") for s in raw_path.split("/")[1:]]
        if len(segments) == 2 and segments[0] == "images":
            return self._picture(segments[1])
        if len(segments) == 3 and segments[0] == FREE_PATH:
            return self._free_channel(*segments[1:])
        if len(segments) == 3:
            return self._stream("live", *segments)
        if len(segments) == 4 and segments[0] in ("live", "movie", "series"):
            return self._stream(*segments)
        if segments == [TRAILER_ID]:
            return self._trailer()
        self._send(404, b"Not Found", "text/plain; charset=utf-8")

    # -- JSON API --------------------------------------------------------------

    def _api(self, query):
        def value(key):
            return query.get(key, [""])[0]

        action = value("action")
        faults, slow_seconds = self.state.faults_for(API_SCOPE, action)
        if self._apply_faults(faults, slow_seconds):
            return
        if value("username") != self.state.username or value("password") != self.state.password:
            return self._send_body(catalogue.encode(REJECTED_LOGIN))
        names = {f.name for f in faults}
        self._send_body(self._api_answer(action, value, "long-texts" in names,
                                         "long-guide" in names, "near-cap" in names))

    def _api_answer(self, action, value, long_texts=False, long_guide=False, near_cap=False):
        catalog = self.state.catalogue
        if action == "":
            return catalogue.encode(catalog.login(self.state.port))
        listed = self.state.list_answer(action, value("category_id"), long_texts)
        if listed is not None:
            return listed
        if action == "get_vod_info":
            return catalogue.encode(_near_cap(
                _lengthened(catalog.vod_info(value("vod_id")), long_texts), near_cap))
        if action == "get_series_info":
            return catalogue.encode(_near_cap(
                _lengthened(catalog.series_info(value("series_id")), long_texts), near_cap))
        if action == "get_short_epg":
            limit = value("limit")
            guide = catalog.short_epg(value("stream_id"), int(limit) if limit.isdigit() else 4,
                                      most=LONG_GUIDE_ENTRIES if long_guide else None)
            return catalogue.encode(_lengthened(guide, long_texts))
        return b"[]"

    def _apply_faults(self, faults, slow_seconds):
        """Acts out the faults; True where the answer has been sent."""
        if any(f.name == "slow" for f in faults):
            time.sleep(slow_seconds)
        for fault in faults:
            if fault.name == "drop":
                # The connection closes without an answer, as a server that is not there.
                self.close_connection = True
                return True
            if fault.name == "stall":
                self._stall()
                return True
            if fault.name in ("self-playlist", "self-list"):
                self._send_self_playlist(hls=fault.name == "self-playlist")
                return True
            if fault.name == "redirect" and not self._redirected:
                location = f"{self.state.catalogue.base_url}{REDIRECT_PREFIX}{self.path}"
                # Closed: over a kept-alive connection Qt 6.4's network access sends the
                # original request a second time, and the request record would show it twice.
                self._send(302, b"Found", "text/plain; charset=utf-8",
                           {"Location": location, "Connection": "close"})
                return True
            if fault.status is not None:
                self._send(fault.status, _phrase(fault.status), "text/plain; charset=utf-8")
                return True
            if fault.name == "empty":
                self._send(200, b"", "application/json")
                return True
            if fault.name == "empty-array":
                self._send_body(b"[]")
                return True
            if fault.name == "not-json":
                self._send(200, b"<html><body>Service temporarily unavailable</body></html>",
                           "text/html; charset=utf-8")
                return True
            if fault.name == "rejected":
                self._send_body(catalogue.encode(REJECTED_LOGIN))
                return True
        return False

    # -- media -----------------------------------------------------------------

    def _stream(self, section, username, password, file_name):
        faults, slow_seconds = self.state.faults_for(MEDIA_SCOPE)
        if self._apply_faults(faults, slow_seconds):
            return
        paced = any(f.name == "paced" for f in faults)
        if username != self.state.username or password != self.state.password:
            return self._send(401, b"Unauthorized", "text/plain; charset=utf-8")
        catalog = self.state.catalogue
        stream_id, dot, extension = file_name.partition(".")
        if section == "live":
            if extension in ("", "ts") and stream_id == catalogue.TRACKS_LIVE_CHANNEL:
                return self._live(media.LIVE_TRACKS_FILE, media.LIVE_TRACKS_SECONDS,
                                  "video/x-matroska", paced)
            if extension in ("", "ts") and catalog.is_live_stream(stream_id):
                return self._live(media.LIVE_FILE, media.LIVE_SECONDS, "video/mp2t", paced)
        elif section == "movie":
            if dot and extension == catalog.movie_extension(stream_id):
                name = (media.MOVIE_TRACKS_FILE if stream_id == catalogue.TRACKS_MOVIE
                        else media.MOVIE_FILE)
                return self._file(name, "video/mp4", ranges=True)
        elif dot and extension == "mp4" and catalog.episode_exists(stream_id):
            return self._file(media.EPISODE_FILE, "video/mp4", ranges=True)
        self._send(404, b"Not Found", "text/plain; charset=utf-8")

    def _trailer(self):
        faults, slow_seconds = self.state.faults_for(MEDIA_SCOPE)
        if self._apply_faults(faults, slow_seconds):
            return
        self._file(media.MOVIE_FILE, "video/mp4", ranges=True)

    def _free_channel(self, number, file_name):
        faults, slow_seconds = self.state.faults_for(MEDIA_SCOPE)
        if self._apply_faults(faults, slow_seconds):
            return
        known = number.isdigit() and 1 <= int(number) <= FREE_CHANNELS
        if known and file_name == media.FREE_PLAYLIST:
            return self._file(os.path.join(media.FREE_DIR, file_name),
                              "application/vnd.apple.mpegurl", ranges=False)
        if known and re.fullmatch(r"segment-\d{3}\.ts", file_name) and os.path.isfile(
                os.path.join(self.state.media_dir, media.FREE_DIR, file_name)):
            return self._file(os.path.join(media.FREE_DIR, file_name), "video/mp2t",
                              ranges=False)
        self._send(404, b"Not Found", "text/plain; charset=utf-8")

    def _picture(self, file_name):
        faults, slow_seconds = self.state.faults_for(MEDIA_SCOPE)
        if self._apply_faults(faults, slow_seconds):
            return
        name = file_name.removesuffix(".png")
        if file_name.endswith(".png") and name in media.PICTURES:
            return self._file(file_name, "image/png", ranges=False)
        self._send(404, b"Not Found", "text/plain; charset=utf-8")

    def _file(self, name, content_type, ranges):
        path = os.path.join(self.state.media_dir, name)
        size = os.path.getsize(path)
        first, last, status = 0, size - 1, 200
        headers = {"Accept-Ranges": "bytes" if ranges else "none"}
        wanted = _RANGE.match(self.headers.get("Range", "").strip()) if ranges else None
        if wanted and (wanted.group(1) or wanted.group(2)):
            start, end = wanted.groups()
            if start:
                first, last = int(start), min(int(end), size - 1) if end else size - 1
            else:
                first = max(size - int(end), 0)
            if first >= size or first > last:
                headers["Content-Range"] = f"bytes */{size}"
                return self._send(416, b"", content_type, headers)
            status = 206
            headers["Content-Range"] = f"bytes {first}-{last}/{size}"
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for key, header in headers.items():
            self.send_header(key, header)
        self.send_header("Content-Length", str(last - first + 1))
        self.end_headers()
        if self.command == "HEAD":
            return
        with open(path, "rb") as f:
            try:
                self.connection.sendfile(f, first, last - first + 1)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True

    def _send_self_playlist(self, hls):
        """An HLS master playlist whose one variant, or a plain M3U list whose one entry,
        is the address asked for."""
        own = f"{self.state.catalogue.base_url}{self.path}"
        entry = "#EXT-X-STREAM-INF:BANDWIDTH=200000" if hls else "#EXTINF:-1,Itself"
        self._send(200, f"#EXTM3U\n{entry}\n{own}\n".encode(), "application/vnd.apple.mpegurl")

    def _stall(self):
        """Headers and the first bytes of the live stream, then silence while the switch is on."""
        self.send_response(200)
        self.send_header("Content-Type", "video/mp2t")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        if self.command == "HEAD":
            return
        with open(os.path.join(self.state.media_dir, media.LIVE_FILE), "rb") as f:
            start = f.read(STALL_BYTES)
        try:
            self.wfile.write(start)
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            return
        while self.state.media_switch_on("stall"):
            time.sleep(LIVE_POLL_SECONDS)

    def _live(self, name, seconds, content_type, paced):
        """Sends a live file, paced at its playing speed if asked; a media drop cuts it then."""
        if not paced:
            return self._file(name, content_type, ranges=False)
        path = os.path.join(self.state.media_dir, name)
        size = os.path.getsize(path)
        rate = size / seconds
        burst = rate * LIVE_BURST_SECONDS
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Accept-Ranges", "none")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if self.command == "HEAD":
            return
        began, sent = time.monotonic(), 0
        with open(path, "rb") as f:
            while sent < size:
                if self.state.media_cut():
                    self.close_connection = True
                    return
                count = min(LIVE_PIECE_BYTES, size - sent)
                wait = began + max(0.0, sent + count - burst) / rate - time.monotonic()
                if wait > 0:
                    time.sleep(min(wait, LIVE_POLL_SECONDS))
                    continue
                try:
                    self.connection.sendfile(f, sent, count)
                except (BrokenPipeError, ConnectionResetError):
                    self.close_connection = True
                    return
                sent += count

    # -- answers ---------------------------------------------------------------

    def _send_json(self, value):
        self._send(200, catalogue.encode(value), "application/json")

    def _send_body(self, body):
        self._send(200, body, "application/json")

    def _send(self, status, body, content_type, headers=None):
        self.send_response(status)
        if status not in (204, 304):
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
        for key, header in (headers or {}).items():
            self.send_header(key, header)
        self.end_headers()
        if self.command != "HEAD" and status not in (204, 304):
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                self.close_connection = True


def _lengthened(answer, long_texts):
    """The details or guide answer with the texts of the "long-texts" fault."""
    if not long_texts:
        return answer
    for part in ("info", "movie_data"):
        if isinstance(answer.get(part), dict):
            answer[part]["name"] = "N" * LONG_LINE
            if part == "info":
                answer[part]["plot"] = "p" * LONG_PARAGRAPH
    for entry in answer.get("epg_listings", []):
        entry["title"] = catalogue.b64("T" * LONG_LINE)
        entry["description"] = catalogue.b64("d" * LONG_LINE)
    return answer


def _near_cap(answer, near_cap):
    """The details answer with the plot of the "near-cap" fault."""
    if near_cap and isinstance(answer.get("info"), dict):
        answer["info"]["plot"] = "p" * NEAR_CAP_PLOT
    return answer


def _long_named(entry):
    """A copy of a list entry whose name ends in a million characters without a blank."""
    key = "category_name" if "category_name" in entry else "name"
    return {**entry, key: str(entry[key]).replace(" ", "") + "L" * LONG_NAME}


def _phrase(status):
    try:
        return http.HTTPStatus(status).phrase.encode()
    except ValueError:
        return b""


def _arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, required=True, help="0 picks a free port")
    parser.add_argument("--username", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--media-dir", help="where generated media are kept (reused)")
    parser.add_argument("--size", type=int, default=0,
                        help="adds a live and a movie category of N entries each")
    parser.add_argument("--fault", action="append", default=[],
                        help="NAME[@SCOPE]; repeatable; see docs/testing.md")
    parser.add_argument("--slow-seconds", type=float, default=3.0,
                        help="delay of the slow fault")
    parser.add_argument("--verbose", action="store_true", help="log every request to stderr")
    parser.add_argument("--addresses-file",
                        help="writes there an addresses file that points the application's "
                             "free channels and banner pictures at this provider")
    parser.add_argument("--exit-with-stdin", action="store_true",
                        help="stop when standard input closes (the parent has gone)")
    return parser.parse_args()


def _write_addresses(path, base_url):
    """The application's addresses file: free channels and banners served here."""
    addresses = {
        "freeChannelStreams": [f"{base_url}/{FREE_PATH}/{n}/{media.FREE_PLAYLIST}"
                               for n in range(1, FREE_CHANNELS + 1)],
        "bannerPictures": [f"{base_url}/images/{name}.png" for name in BANNER_PICTURES],
        "trailerShortLinkBase": base_url,
    }
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    part = path + ".part"
    with open(part, "w") as f:
        json.dump(addresses, f, indent=4)
    os.replace(part, path)


def _stop_on_signals():
    def stop(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)


def _stop_with_stdin():
    def watch():
        # The raw descriptor: a buffered reader's lock would stall the interpreter's exit.
        while os.read(sys.stdin.fileno(), 4096):
            pass
        os.kill(os.getpid(), signal.SIGTERM)

    threading.Thread(target=watch, daemon=True).start()


def main():
    args = _arguments()
    try:
        for fault in args.fault:
            Fault(fault)
    except ValueError as error:
        sys.exit(f"demo-provider: {error}")
    _stop_on_signals()
    media_dir = os.path.abspath(args.media_dir or media.default_dir())
    try:
        media.ensure_media(media_dir)
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"demo-provider: could not generate media: {error}")
    except KeyboardInterrupt:
        return
    state = ProviderState(args, media_dir)
    Handler.state = state
    try:
        server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    except OSError as error:
        sys.exit(f"demo-provider: cannot listen on 127.0.0.1:{args.port}: {error}")
    server.daemon_threads = True
    state.bind(server.server_address[1])
    state.warm()
    if args.addresses_file:
        _write_addresses(args.addresses_file, state.catalogue.base_url)
    if args.exit_with_stdin:
        _stop_with_stdin()
    print(f"LISTENING http://127.0.0.1:{state.port}", flush=True)
    if args.verbose:
        print(f"demo-provider: media in {media_dir}", file=sys.stderr, flush=True)
    try:
        # A signal may land on a worker thread; the loop then sees it at its next poll.
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
