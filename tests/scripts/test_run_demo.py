"""scripts/run --demo on an already built tree, without a window.

Usage: test_run_demo.py SCRIPTS_RUN BUILD_DIR

The account it prints signs in, and the demo provider lives exactly as long
as the application: it stops with the application, with the script, and
when the script is killed outright. The demo keeps its data, configuration
and cache in a folder of the run's own, never in the user's home.
"""

import json
import os
import queue
import re
import select
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import urllib.request

SCRIPT = ""
BUILD_DIR = ""

# The first start in a build directory generates the provider's media (about 20 s).
START_SECONDS = 120
STOP_SECONDS = 20
# The application's exit status after SIGTERM: its quit path, or the signal itself
# when it comes before the application catches it (as the shell reports that).
STOPPED_BY_SIGTERM = (0, 128 + signal.SIGTERM)
ACCOUNT_LINE = re.compile(r"^\s+(Username|Password|Server|M3U link):\s+(\S+)$")
ACCOUNT_KEYS = 4
CALLERS_RULES = "qt.qpa.fonts=false"
STAND_IN_APPLICATION = """#!/bin/sh
printf 'rules=%s\\n' "$QT_LOGGING_RULES"
printf 'data=%s\\n' "$LUMARO_DATA_DIR"
printf 'argument=%s\\n' "$@"
exit 3
"""
# Where the application keeps things, as the demo's environment names them.
DEMO_FOLDER_VARIABLES = ("LUMARO_DATA_DIR", "LUMARO_CONFIG_DIR", "XDG_CACHE_HOME")


class Lines:
    """The lines of one output stream, collected as they come."""

    def __init__(self, stream):
        self._coming = queue.Queue()
        self._ended = False
        self.seen = []
        threading.Thread(target=self._collect, args=(stream,), daemon=True).start()

    def _collect(self, stream):
        with stream:
            for line in stream:
                self._coming.put(line.rstrip("\n"))
        self._coming.put(None)

    def wait_for(self, pattern, seconds):
        """The first match of `pattern` in a line still to come, or None."""
        deadline = time.monotonic() + seconds
        while not self._ended:
            try:
                line = self._coming.get(timeout=max(deadline - time.monotonic(), 0))
            except queue.Empty:
                return None
            if line is None:
                self._ended = True
                return None
            self.seen.append(line)
            match = re.search(pattern, line)
            if match:
                return match
        return None

    def all(self, seconds):
        """Every line, once the stream has ended."""
        self.wait_for(r"(?!)", seconds)
        return self.seen


def children_of(pid):
    """{pid: command line} of the processes whose parent is `pid`."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                # The parent follows the command name, which may hold blanks: read after its ")".
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace")
        except (OSError, IndexError, ValueError):
            continue
        if parent == pid:
            found[int(entry)] = command
    return found


def refuses_connections(address):
    host, port = urllib.parse.urlsplit(address).netloc.split(":")
    try:
        socket.create_connection((host, int(port)), timeout=5).close()
    except ConnectionRefusedError:
        return True
    return False


def ends_within(pid, seconds):
    """Whether the process `pid`, a child or not, has ended within `seconds`."""
    try:
        handle = os.pidfd_open(pid)
    except ProcessLookupError:
        return True
    try:
        return bool(select.select([handle], [], [], seconds)[0])
    finally:
        os.close(handle)


def sign_in(account):
    """The provider's sign-in answer, asked for as the application asks."""
    query = "username={}&password={}".format(urllib.parse.quote(account["Username"], safe=""),
                                             urllib.parse.quote(account["Password"], safe=""))
    # Straight to 127.0.0.1, whatever proxy the environment names.
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    with opener.open(f"{account['Server']}/player_api.php?{query}", timeout=10) as answer:
        return json.load(answer)


class DemoRun:
    """One `scripts/run --demo` in a process group of its own, up to its printed account."""

    def __init__(self, test, build_dir, *options):
        folder = tempfile.TemporaryDirectory()
        test.addCleanup(folder.cleanup)
        # A home of the test's own stands for the user's: the demo must leave it alone. No
        # session bus, as tests/support/data_folder.h.
        self.home = os.path.join(folder.name, "home")
        environment = user_environment(self.home, folder.name, build_dir)
        self.process = subprocess.Popen([SCRIPT, "--demo", *options], env=environment,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, start_new_session=True)
        test.addCleanup(self._end)
        self.output = Lines(self.process.stdout)
        self.errors = Lines(self.process.stderr)
        self.account = {}
        while len(self.account) < ACCOUNT_KEYS:
            match = self.output.wait_for(ACCOUNT_LINE, START_SECONDS)
            test.assertIsNotNone(match, f"no account printed; stdout {self.output.seen}")
            self.account[match[1]] = match[2]

    def provider_and_application(self):
        """The script's two children, while it runs: (provider, [application])."""
        # The account is printed as the application starts: until its process has become
        # the application, it is a copy of the script, whose /proc environ is the one the
        # script started with.
        deadline = time.monotonic() + START_SECONDS
        while True:
            children = children_of(self.process.pid)
            provider = next(pid for pid, command in children.items()
                            if "demo_provider.py" in command)
            application = [pid for pid in children if pid != provider]
            if time.monotonic() > deadline or any(
                    children[pid].split(" ", 1)[0].endswith("/src/lumaro") for pid in application):
                return provider, application
            time.sleep(0.05)

    def wait(self):
        return self.process.wait(STOP_SECONDS)

    def _end(self):
        # The group holds the application and the provider even after the script has gone.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()


def user_environment(home, folder, build_dir):
    """The caller's environment with a user's home of its own, aimed at a prebuilt tree."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in DEMO_FOLDER_VARIABLES}
    environment.update(HOME=home,
                       XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                       XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"),
                       QT_QPA_PLATFORM="offscreen",
                       QT_LOGGING_RULES=CALLERS_RULES,
                       LUMARO_RUN_PREBUILT=build_dir,
                       DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(folder, "no-bus"))
    return environment


def stand_in_build(test):
    """A build directory whose application is STAND_IN_APPLICATION."""
    build = tempfile.TemporaryDirectory()
    test.addCleanup(build.cleanup)
    os.makedirs(os.path.join(build.name, "src"))
    application = os.path.join(build.name, "src", "lumaro")
    with open(application, "w") as f:
        f.write(STAND_IN_APPLICATION)
    os.chmod(application, stat.S_IRWXU)
    # The media are generated once, in the real build directory.
    os.symlink(os.path.join(BUILD_DIR, "demo-media"), os.path.join(build.name, "demo-media"))
    return build.name


def lumaro_files_under(folder):
    return [os.path.join(root, name) for root, folders, files in os.walk(folder)
            for name in folders + files if "lumaro" in name.lower()]


def environment_of(pid):
    with open(f"/proc/{pid}/environ", "rb") as f:
        pairs = f.read().decode(errors="replace").split("\0")
    return dict(pair.split("=", 1) for pair in pairs if "=" in pair)


def fetch(address):
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    with opener.open(address, timeout=10) as answer:
        return answer.read()


class RunDemoTest(unittest.TestCase):
    def assert_provider_gone(self, run, provider):
        self.assertTrue(ends_within(provider, STOP_SECONDS), "the demo provider still runs")
        self.assertTrue(refuses_connections(run.account["Server"]))

    def test_printed_account_signs_in_and_the_provider_stops_with_the_application(self):
        stops = {
            "SIGTERM to the script": lambda run, app: os.kill(run.process.pid, signal.SIGTERM),
            "Ctrl-C in its terminal": lambda run, app: os.killpg(run.process.pid, signal.SIGINT),
            "the application ending": lambda run, app: os.kill(app, signal.SIGTERM),
        }
        for name, stop in stops.items():
            with self.subTest(name):
                run = DemoRun(self, BUILD_DIR)
                self.assertEqual(run.account["Username"], "demo")
                self.assertEqual(run.account["Password"], "demo")
                self.assertEqual(sign_in(run.account)["user_info"]["auth"], 1)
                provider, application = run.provider_and_application()
                self.assertEqual(len(application), 1, "the application is not running")
                stop(run, application[0])
                # The application's own status: it ran until it was stopped.
                status = run.wait()
                self.assertIn(status, STOPPED_BY_SIGTERM, run.errors.all(STOP_SECONDS))
                self.assertTrue(ends_within(application[0], 0), "the script left the application")
                self.assert_provider_gone(run, provider)

    def test_provider_stops_when_the_script_is_killed_outright(self):
        run = DemoRun(self, BUILD_DIR)
        provider, _ = run.provider_and_application()
        os.kill(run.process.pid, signal.SIGKILL)
        run.wait()
        self.assert_provider_gone(run, provider)

    def test_debug_log_switch_shows_the_application_log(self):
        run = DemoRun(self, BUILD_DIR, "--debug-log")
        self.assertIsNotNone(run.errors.wait_for(r"^lumaro: ", START_SECONDS), run.errors.seen)

    def test_options_logging_rules_and_exit_status_reach_the_application(self):
        """Against a stand-in application that shows what it was given and exits with 3."""
        build = stand_in_build(self)
        rules_by_options = {
            (): "lumaro.debug=false;" + CALLERS_RULES,
            ("--debug-log",): CALLERS_RULES,
        }
        for options, rules in rules_by_options.items():
            with self.subTest(options=options):
                run = DemoRun(self, build, *options, "--fullscreen", "two words")
                self.assertEqual(run.wait(), 3)
                output = run.output.all(STOP_SECONDS)
                self.assertIn(f"rules={rules}", output)
                self.assertEqual([line for line in output if line.startswith("argument=")],
                                 ["argument=--fullscreen", "argument=two words"])
                self.assertTrue(refuses_connections(run.account["Server"]))

    def test_free_channels_and_banners_come_from_the_provider(self):
        run = DemoRun(self, BUILD_DIR)
        _, application = run.provider_and_application()
        folder = environment_of(application[0])["LUMARO_CONFIG_DIR"]
        with open(os.path.join(folder, "addresses.json")) as f:
            addresses = json.load(f)
        streams = addresses["freeChannelStreams"]
        self.assertEqual(len(streams), 5)
        for stream in streams:
            self.assertTrue(stream.startswith(run.account["Server"] + "/"), stream)
            playlist = fetch(stream).decode()
            self.assertTrue(playlist.startswith("#EXTM3U"), playlist[:80])
        first_segment = next(line for line in playlist.splitlines() if line.endswith(".ts"))
        self.assertGreater(len(fetch(urllib.parse.urljoin(streams[-1], first_segment))), 0)
        for picture in addresses["bannerPictures"]:
            self.assertGreater(len(fetch(picture)), 0)
        os.kill(run.process.pid, signal.SIGTERM)
        run.wait()
        self.assertFalse(os.path.exists(folder), "the demo's configuration folder stays")

    def test_demo_keeps_to_folders_of_its_own(self):
        run = DemoRun(self, BUILD_DIR)
        _, application = run.provider_and_application()
        environment = environment_of(application[0])
        folders = [environment[name] for name in DEMO_FOLDER_VARIABLES]
        run_folder = os.path.dirname(folders[0])
        self.assertEqual({os.path.dirname(folder) for folder in folders}, {run_folder})
        self.assertFalse(run_folder.startswith(run.home + os.sep), run_folder)
        # The application takes its data folder before it reads anything there.
        deadline = time.monotonic() + START_SECONDS
        while not (os.path.isdir(folders[0]) and os.listdir(folders[0])):
            self.assertLess(time.monotonic(), deadline, "the data folder was never made")
            time.sleep(0.1)
        os.kill(run.process.pid, signal.SIGTERM)
        run.wait()
        self.assertFalse(os.path.exists(run_folder), "the demo's folder stays")
        self.assertEqual(lumaro_files_under(run.home), [])

    def test_m3u_link_names_the_printed_account(self):
        run = DemoRun(self, BUILD_DIR)
        link = urllib.parse.urlsplit(run.account["M3U link"])
        self.assertEqual(f"{link.scheme}://{link.netloc}", run.account["Server"])
        self.assertEqual(link.path, "/get.php")
        query = urllib.parse.parse_qs(link.query)
        self.assertEqual(query["username"], [run.account["Username"]])
        self.assertEqual(query["password"], [run.account["Password"]])

    def test_plain_run_keeps_the_users_folders(self):
        """Without --demo, against the stand-in application: nothing moves the data folder."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        environment = user_environment(os.path.join(folder.name, "home"), folder.name,
                                       stand_in_build(self))
        finished = subprocess.run([SCRIPT], env=environment, stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True, timeout=STOP_SECONDS)
        self.assertEqual(finished.returncode, 3, finished.stderr)
        self.assertIn("data=", finished.stdout.splitlines())


if __name__ == "__main__":
    SCRIPT, BUILD_DIR = sys.argv[1:3]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
