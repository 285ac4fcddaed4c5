"""An evening with the application, by keys alone.

Usage: test_evening.py LUMARO DEMO_PROVIDER MEDIA_DIR

Runs the real executable under the X server of $DISPLAY (Xvfb, no window
manager) against the demo provider on 127.0.0.1, with an account whose user
name and password need encoding in a query and in a path. Only arrows, the
select key (XF86Select, mapped onto a spare key code), Escape, the channel
keys and text typed into fields reach the application. Every step waits for
what the user's action leaves behind: the key handled, the focus where it
lands, a route opened, a debug line, a request the provider received. Only
the watching itself is timed.
"""

import json
import os
import queue
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import urllib.request

LUMARO = ""
PROVIDER = ""
MEDIA_DIR = ""

USERNAME = "evening user"
# A blank, "&", "#" and "@": each must be encoded in a query and in a path.
PASSWORD = "pa ss&#@1"
ACCOUNT_NAME = "Evening"
STEP_SECONDS = 30
# The first start generates the provider's media (about 20 s on two cores).
PROVIDER_START_SECONDS = 180
# From SIGTERM to the end of the process, whatever the application is doing.
QUIT_SECONDS = 5
ROUTES = ["/", "/welcome", "/intro", "/categories-live", "/register", "/register-tv",
          "/categories-movie", "/categories-series", "/settings", "/favourite", "/catchup",
          "/channel-list"]
# What the QML engine writes about a broken binding, an undefined name or a type error.
QML_WARNING = re.compile(r"qrc:/|file:/|Binding loop|ReferenceError|TypeError|is not defined|"
                         r"Cannot read property|Unable to assign|QML ")
# The names the application logs a handled key by, for xdotool's key names.
KEY_NAMES = {"Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right", "Escape": "Esc",
             "Next": "PgDown", "BackSpace": "Backspace", "XF86Select": "Select"}
LIVE_STREAM = "101"
NEXT_LIVE_STREAM = "102"
MOVIE = "1001"


class Lines:
    """The lines of a stream, collected as they come; waits look at the lines not yet passed."""

    def __init__(self, stream):
        self._coming = queue.Queue()
        self.seen = []
        # Where each kind of wait ("log", "keys") goes on from.
        self._read = {}
        threading.Thread(target=self._collect, args=(stream,), daemon=True).start()

    def _collect(self, stream):
        with stream:
            for line in stream:
                self._coming.put(line.rstrip("\n"))

    def _drain(self, seconds):
        try:
            self.seen.append(self._coming.get(timeout=seconds))
        except queue.Empty:
            return
        while True:
            try:
                self.seen.append(self._coming.get_nowait())
            except queue.Empty:
                return

    def wait_for(self, pattern, seconds=STEP_SECONDS, kind="log"):
        """The first match of `pattern` after the last line a wait of that kind matched,
        or None."""
        deadline = time.monotonic() + seconds
        while True:
            for index in range(self._read.get(kind, 0), len(self.seen)):
                match = re.search(pattern, self.seen[index])
                if match:
                    self._read[kind] = index + 1
                    return match
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            self._drain(min(remaining, 0.2))

    def wait_until_last(self, prefix, pattern, seconds=STEP_SECONDS):
        """Until the last line that starts with `prefix` matches `pattern` after it;
        that line, or None."""
        deadline = time.monotonic() + seconds
        while True:
            last = next((line for line in reversed(self.seen) if line.startswith(prefix)), None)
            if last is not None and re.search(pattern, last[len(prefix):]):
                return last
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            self._drain(min(remaining, 0.2))

    def all(self):
        self._drain(0.5)
        return self.seen


class Request:
    """One request the provider received, decoded as the provider reads it."""

    def __init__(self, target):
        path, _, query = target.partition("?")
        self.target = target
        self.segments = [urllib.parse.unquote(s, errors="replace") for s in path.split("/")[1:]]
        self.query = {key: values[0] for key, values in urllib.parse.parse_qs(
            query, keep_blank_values=True, errors="replace").items()}

    @property
    def action(self):
        return self.query.get("action") if self.segments == ["player_api.php"] else None

    def stream(self):
        """(section, user name, password, file) of a stream address, or None."""
        if len(self.segments) == 3 and self.segments[0] not in ("images", "free-channels"):
            return ("live", *self.segments)
        if len(self.segments) == 4 and self.segments[0] in ("live", "movie", "series"):
            return tuple(self.segments)
        return None


class Provider:
    def __init__(self, test):
        self.process = subprocess.Popen(
            [sys.executable, PROVIDER, "--port", "0", "--username", USERNAME, "--password",
             PASSWORD, "--media-dir", MEDIA_DIR, "--exit-with-stdin"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        test.addCleanup(self._stop)
        self.output = Lines(self.process.stdout)
        listening = self.output.wait_for(r"^LISTENING (\S+)$", PROVIDER_START_SECONDS)
        test.assertIsNotNone(listening, "the demo provider did not start")
        self.address = listening[1]
        self._taken = 0

    def _stop(self):
        self.process.stdin.close()
        self.process.wait(20)

    def requests(self):
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with opener.open(self.address + "/__requests", timeout=10) as answer:
            return [Request(target) for target in json.load(answer)]

    def wait_for(self, *matchers, seconds=STEP_SECONDS):
        """For each matcher, a request after the last ones a wait returned for which it holds.
        Requests a user's action sends together may arrive in any order."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            received = self.requests()
            found = {}
            for index in range(self._taken, len(received)):
                for number, matches in enumerate(matchers):
                    if number not in found and matches(received[index]):
                        found[number] = index
                        break
            if len(found) == len(matchers):
                self._taken = max(found.values()) + 1
                return [received[found[number]] for number in range(len(matchers))]
            time.sleep(0.1)
        return None

    def skip(self):
        self._taken = len(self.requests())

    def set_fault(self, fault):
        opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        query = urllib.parse.urlencode({"fault": fault})
        with opener.open(f"{self.address}/__control?{query}", timeout=10) as answer:
            return json.load(answer)["faults"]


def api(action, **parameters):
    return lambda request: request.action == action and all(
        request.query.get(key) == value for key, value in parameters.items())


def signing_in(request):
    return request.segments == ["player_api.php"] and "action" not in request.query


def stream(section, file_pattern):
    def matches(request):
        found = request.stream()
        return bool(found) and found[0] == section and re.fullmatch(file_pattern, found[3])
    return matches


class Application:
    def __init__(self, test, folder):
        environment = dict(os.environ,
                           QT_QPA_PLATFORM="xcb",
                           QT_LOGGING_RULES="lumaro.debug=true;lumaro.input.debug=true",
                           LUMARO_DATA_DIR=os.path.join(folder, "data"),
                           LUMARO_CONFIG_DIR=os.path.join(folder, "config"),
                           XDG_RUNTIME_DIR=os.path.join(folder, "runtime"),
                           DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(folder, "no-bus"))
        os.makedirs(environment["XDG_RUNTIME_DIR"], mode=0o700)
        self.process = subprocess.Popen([LUMARO], env=environment, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        text=True, errors="replace")
        test.addCleanup(self._stop)
        self.log = Lines(self.process.stderr)
        self.window = self._window(test)

    def _window(self, test):
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(self.process.pid), "--name", "^Lumaro$"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True)
                return found[0]
            time.sleep(0.2)
        test.fail("the application showed no window")

    def _stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def resize(self, width, height):
        subprocess.run(["xdotool", "windowsize", "--sync", self.window, str(width), str(height)],
                       check=True)


def type_text(text):
    """Typed into the focused field; the next key handled comes after the text."""
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def map_select_key():
    """Gives the spare key FK13 the keysym XF86Select, through XKB (Qt does not read xmodmap)."""
    with tempfile.TemporaryDirectory() as folder:
        keymap = os.path.join(folder, "keymap.xkb")
        subprocess.run(["xkbcomp", os.environ["DISPLAY"], keymap], check=True,
                       stderr=subprocess.DEVNULL)
        with open(keymap) as f:
            text = f.read()
        with open(keymap, "w") as f:
            f.write(re.sub(r"key <FK13> *\{[^}]*\};", "key <FK13> { [ XF86Select ] };", text))
        subprocess.run(["xkbcomp", keymap, os.environ["DISPLAY"]], check=True,
                       stderr=subprocess.DEVNULL)


SELECT = "XF86Select"


class EveningTest(unittest.TestCase):
    def setUp(self):
        map_select_key()
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.provider = Provider(self)

    # -- keys and waits --------------------------------------------------------

    def press(self, *keys):
        """Each key in turn, once the application has handled the one before."""
        for key in keys:
            subprocess.run(["xdotool", "key", key], check=True)
            self.assertIsNotNone(
                self.app.log.wait_for(f"^lumaro.input: Key {KEY_NAMES[key]}$", kind="keys"),
                f"the key {key} was not handled; {self.recent()}")

    def focus(self, pattern):
        """Until the focus is on an item whose path of names matches `pattern`."""
        self.assertIsNotNone(self.app.log.wait_until_last("lumaro.input: Focus ", pattern),
                             f"the focus did not reach {pattern!r}; {self.recent()}")

    def route(self, name, focus=None):
        """The route opened, and where given, the focus on its first stop."""
        self.assertIsNotNone(self.app.log.wait_for(f"^lumaro: Route {re.escape(name)}$"),
                             f"route {name} did not open; {self.recent()}")
        self.opened.add(name)
        if focus:
            self.focus(focus)

    def recent(self):
        return "the last lines on standard error:\n" + "\n".join(self.app.log.all()[-25:])

    def logged(self, pattern):
        found = self.app.log.wait_for(f"^lumaro: {pattern}")
        self.assertIsNotNone(found, f"no debug line {pattern!r}; {self.recent()}")
        return found

    def received(self, matches, what, *more):
        """The request `matches` picks; with pairs of further matchers and what they are,
        those too, in whatever order they came."""
        matchers = [matches, *more[0::2]]
        requests = self.provider.wait_for(*matchers)
        self.assertIsNotNone(requests, f"the provider did not receive {what} {more[1::2]}")
        for request in requests:
            self.assertEqual(request.query.get("username", USERNAME), USERNAME, request.target)
            self.assertEqual(request.query.get("password", PASSWORD), PASSWORD, request.target)
            if request.stream():
                self.assertEqual(request.stream()[1:3], (USERNAME, PASSWORD), request.target)
        return requests[0]

    # -- the road --------------------------------------------------------------

    def sign_in_on_tv(self):
        self.route("/")
        self.logged("width: 1280$")
        self.route("/register-tv", focus=r"tvForm/usernameInput")
        for text, next_field in ((USERNAME, "passwordInput"), (PASSWORD, "serverUrlInput"),
                                 (self.provider.address, None)):
            type_text(text)
            self.press("Down", SELECT)
            if next_field:
                self.focus(f"tvForm/{next_field}")
        self.received(signing_in, "the sign-in")
        self.logged("Login$")
        self.route("/welcome", focus=r"/liveSection")
        self.received(api("get_live_categories"), "the live categories",
                      api("get_vod_categories"), "the movie categories",
                      api("get_series_categories"), "the series categories")

    def live_channel_with_guide(self):
        self.press(SELECT)
        self.route("/categories-live", focus=r"LiveCategoriesScreen/categoriesGrid/<")
        # Past "All channels" to the first category.
        self.press("Right", SELECT)
        self.received(api("get_live_streams", category_id="1"), "the first category's channels")
        self.focus(r"LiveChannelsScreen/channelsGrid/<")
        self.press(SELECT)
        self.received(stream("live", LIVE_STREAM + r"(\.ts)?"), "the first channel's stream",
                      api("get_short_epg", stream_id=LIVE_STREAM), "the channel's guide")
        self.logged("Play new Stream$")
        self.logged("EPG length: [1-9]")
        # The playing channel chosen again: full size, and back.
        self.press(SELECT)
        self.logged("///////////// OPEN FULL STREAM /////////////$")
        self.focus(r"LiveChannelsScreen/playerArea")
        self.press("Escape")
        self.logged("Back pressed$")
        self.focus(r"LiveChannelsScreen/channelsGrid/<")
        # Up to the title bar's search, right to the heart.
        self.press("Up", "Right")
        self.focus(r"liveTitleBar/favoriteButton$")
        self.press(SELECT)

    def zapping_full_size(self):
        """Down to the playing tile, full size, the next channel and back to the one before."""
        self.press("Down", SELECT)
        self.logged("///////////// OPEN FULL STREAM /////////////$")
        self.focus(r"LiveChannelsScreen/playerArea")
        self.press("Next")
        self.received(stream("live", NEXT_LIVE_STREAM + r"(\.ts)?"), "the next channel")
        self.logged("Play new Stream$")
        self.provider.skip()
        self.press("BackSpace")
        self.received(stream("live", LIVE_STREAM + r"(\.ts)?"), "the channel watched before")
        self.logged("Play new Stream$")
        self.press("Escape")
        self.focus(r"LiveChannelsScreen/channelsGrid/<")

    def movie_details_opened(self):
        """From the home screen's Movies tile to the first movie's details, answered whole."""
        self.press(SELECT)
        self.route("/categories-movie", focus=r"MovieCategoriesScreen/categoriesGrid/<")
        self.press(SELECT)
        self.received(api("get_vod_streams", category_id="10"), "the first movie category")
        self.focus(r"MovieChannels/posterGrid/<")
        self.press(SELECT)
        self.received(api("get_vod_info", vod_id=MOVIE), "the movie's details")
        self.logged("ID: ")

    def movie_watched(self, seconds):
        self.movie_details_opened()
        self.focus(r"MovieContent/movieDetails/movieColumn/watchNow$")
        # The heart above "watch Now", then back down to it.
        self.press("Up")
        self.focus(r"movieTitleBar/favoriteButton$")
        self.press(SELECT, "Down")
        self.focus(r"movieColumn/watchNow$")
        self.press(SELECT)
        self.logged("URL: ")
        self.received(stream("movie", MOVIE + r"\.\w+"), "the movie's stream")
        self.focus(r"fullVideoScreen/fullVideoControls")
        # The watching itself.
        time.sleep(seconds)
        self.press("Escape")
        position = self.logged(r"DATA: position (\d+) s of (\d+) s$")
        self.assertGreaterEqual(int(position[1]), seconds - 2)
        self.focus(r"MovieContent/movieDetails/movieColumn/watchNow$")
        return int(position[1])

    def back_home(self, *stops, home):
        """Escape from each screen, the focus on its stop first, to the home screen's stop."""
        for stop in stops:
            self.focus(stop)
            self.press("Escape")
        self.focus(home)

    def catch_up_replays_the_movie(self):
        self.route("/catchup", focus=r"catchUpTabs/tabMovies$")
        self.provider.skip()
        self.press("Down")
        self.focus(r"CatchUpScreen/catchUpMovies/<")
        self.press(SELECT)
        # Its place is stored: the question comes first, "Resume from" focused.
        self.focus(r"resumeButton$")
        self.press(SELECT)
        self.received(stream("movie", MOVIE + r"\.\w+"), "the movie again, from continue watching")
        self.focus(r"fullVideoScreen/fullVideoControls")
        self.back_home(r"fullVideoScreen", r"CatchUpScreen/catchUpMovies", home=r"/catchUpEntry$")

    def favourites_open(self):
        self.route("/favourite", focus=r"favouriteTabs/tabLive$")
        # The Live tab has the focus; its first cell plays the channel full size.
        self.provider.skip()
        self.press("Down")
        self.focus(r"FavouriteScreen/favouriteLives/<")
        self.press(SELECT)
        self.received(stream("live", LIVE_STREAM + r"(\.ts)?"), "the favourite channel")
        self.focus(r"fullVideoScreen/fullVideoControls")
        self.press("Escape")
        self.focus(r"FavouriteScreen/favouriteLives/<")
        # The Movies tab shows its page as the focus reaches it.
        self.provider.skip()
        self.press("Up", "Right")
        self.focus(r"favouriteTabs/tabMovies$")
        self.press("Down")
        self.focus(r"FavouriteScreen/favouriteMovies/<")
        self.press(SELECT)
        self.received(api("get_vod_info", vod_id=MOVIE), "the favourite movie's details")
        self.back_home(r"MovieContent/movieDetails/movieColumn/watchNow$",
                       r"FavouriteScreen/favouriteMovies/<", home=r"/favouritesEntry$")

    def sign_out_and_in_on_a_phone(self):
        """Sign-out from the settings, then the narrow window's intro and sign-in form."""
        self.press(SELECT)
        self.route("/settings", focus=r"/refreshButton$")
        # The buttons keep their order whatever the width.
        self.app.resize(480, 700)
        self.press("Down", "Down")
        self.focus(r"/logOutButton$")
        self.press(SELECT)
        self.route("/")
        self.logged("width: 480$")
        self.route("/intro", focus=r"/addUserButton$")
        self.press(SELECT)
        self.route("/register", focus=r"/accountNameInput$")
        for text, next_field in ((ACCOUNT_NAME, "usernameInput"), (USERNAME, "passwordInput"),
                                 (PASSWORD, "serverUrlInput"),
                                 (self.provider.address, "termsLink")):
            type_text(text)
            self.press("Down")
            self.focus(f"/{next_field}$")
        self.press("Down")
        self.focus(r"/addUserButton$")
        # Back to the wide window before the home screen is laid out for it.
        self.app.resize(1280, 720)
        self.press(SELECT)
        self.received(signing_in, "the second sign-in")
        self.route("/welcome", focus=r"/liveSection")

    def test_evening_by_keys(self):
        self.opened = set()
        self.app = Application(self, self.folder)
        self.sign_in_on_tv()
        self.live_channel_with_guide()
        self.zapping_full_size()
        self.back_home(r"LiveChannelsScreen/channelsGrid/<",
                       r"LiveCategoriesScreen/categoriesGrid/<", home=r"/liveSection/")
        # Live TV -> Movies.
        self.press("Right")
        self.movie_watched(6)
        self.back_home(r"MovieContent/movieDetails/movieColumn/watchNow$",
                       r"MovieChannels/posterGrid/<", r"MovieCategoriesScreen/categoriesGrid/<",
                       home=r"/movieSection/")
        # Movies -> Series -> the side column's Favourites -> Catch up.
        self.press("Right", "Right", "Up")
        self.focus(r"/catchUpEntry$")
        self.press(SELECT)
        self.catch_up_replays_the_movie()
        self.press("Down", SELECT)
        self.favourites_open()
        # Favourites -> Series.
        self.press("Left")
        self.focus(r"/seriesSection/")
        self.press(SELECT)
        self.route("/categories-series", focus=r"SeriesCategoriesScreen/categoriesGrid/<")
        self.press(SELECT)
        self.received(api("get_series", category_id="20"), "the first series category")
        self.back_home(r"SeriesChannels/posterGrid/<", r"SeriesCategoriesScreen/categoriesGrid/<",
                       home=r"/seriesSection/")
        # Series -> the side column -> Settings.
        self.press("Right", "Down", "Down")
        self.focus(r"/settingsEntry$")
        self.sign_out_and_in_on_a_phone()
        # Everything kept across the sign-out.
        self.press("Right", "Right", "Right", "Up")
        self.focus(r"/catchUpEntry$")
        self.press(SELECT)
        self.catch_up_replays_the_movie()
        self.press("Down", SELECT)
        self.favourites_open()
        self.press("Down")
        self.focus(r"/freeChannelsEntry$")
        self.press(SELECT)
        self.route("/channel-list", focus=r"channelListPage/")
        self.press("Escape")
        self.focus(r"/freeChannelsEntry$")
        self.assertEqual(sorted(set(ROUTES) - self.opened), [])
        # Every request that carried the account carried it whole.
        for request in self.provider.requests():
            found = request.stream()
            if "username" in request.query or "password" in request.query:
                self.assertEqual((request.query.get("username"), request.query.get("password")),
                                 (USERNAME, PASSWORD), request.target)
            elif found:
                self.assertEqual(found[1:3], (USERNAME, PASSWORD), request.target)

    def test_quit_while_large_details_are_read(self):
        """SIGTERM as a movie's details of almost 16 MiB have arrived and are being read: the
        application quits as cleanly and as soon as at any other time."""
        self.opened = set()
        self.app = Application(self, self.folder)
        self.sign_in_on_tv()
        self.assertEqual(self.provider.set_fault("near-cap@get_vod_info"),
                         ["near-cap@get_vod_info"])
        self.press("Right")
        self.movie_details_opened()
        self.app.process.send_signal(signal.SIGTERM)
        try:
            status = self.app.process.wait(QUIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.fail(f"still running {QUIT_SECONDS} s after SIGTERM; {self.recent()}")
        self.assertEqual(status, 0, self.recent())
        self.logged("SIGTERM received: quitting$")

    def tearDown(self):
        if not hasattr(self, "app"):
            return
        lines = self.app.log.all()
        encodings = {PASSWORD, urllib.parse.quote(PASSWORD, safe=""),
                     urllib.parse.quote_plus(PASSWORD), urllib.parse.quote(PASSWORD)}
        leaked = [line for line in lines if any(secret in line for secret in encodings)]
        self.assertEqual(leaked, [], "the password reached standard error")
        warnings = [line for line in lines if QML_WARNING.search(line)]
        self.assertEqual(warnings, [], "QML warnings on standard error")


if __name__ == "__main__":
    LUMARO, PROVIDER, MEDIA_DIR = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
