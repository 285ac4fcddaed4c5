"""cmake --install of a built tree into a temporary prefix.

Usage: test_install.py BUILD_DIR

The usual prefix layout: the executable in bin/, the desktop entry in
share/applications/ (valid by desktop-file-validate), the icon as SVG and in
the usual PNG sizes in the hicolor theme, the default addresses in
share/lumaro/. The installed executable runs away from the build tree and
reads its own default addresses.
"""

import configparser
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree

BUILD_DIR = ""
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
START_SECONDS = 30


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.folder.name, "prefix")
        cls.installing = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix],
                                        capture_output=True, text=True)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def installed(self, *parts):
        return os.path.join(self.prefix, *parts)

    def setUp(self):
        self.assertEqual(self.installing.returncode, 0, self.installing.stderr)

    def desktop_entry(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.installed("share", "applications", "lumaro.desktop"))
        return entry["Desktop Entry"]

    def test_executable(self):
        self.assertTrue(os.access(self.installed("bin", "lumaro"), os.X_OK))

    def test_desktop_entry_is_valid_and_names_the_executable_and_icon(self):
        path = self.installed("share", "applications", "lumaro.desktop")
        validation = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
        self.assertEqual((validation.returncode, validation.stdout + validation.stderr), (0, ""))
        entry = self.desktop_entry()
        self.assertEqual(entry["Name"], "Lumaro")
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Exec"].split()[0], "lumaro")
        self.assertEqual(entry["Icon"], "lumaro")

    def test_icon_as_svg_and_in_every_usual_size(self):
        icon = self.desktop_entry()["Icon"]
        svg = self.installed("share", "icons", "hicolor", "scalable", "apps", icon + ".svg")
        self.assertEqual(xml.etree.ElementTree.parse(svg).getroot().tag,
                         "{http://www.w3.org/2000/svg}svg")
        for size in ICON_SIZES:
            with self.subTest(size=size):
                png = self.installed("share", "icons", "hicolor", f"{size}x{size}", "apps",
                                     icon + ".png")
                self.assertEqual(png_size(png), (size, size))

    def test_installed_executable_reads_its_own_default_addresses(self):
        """Its default addresses spoiled on purpose: the error names the installed file."""
        addresses = self.installed("share", "lumaro", "addresses.json")
        self.assertTrue(os.path.isfile(addresses))
        # A copy of the whole prefix, so the other tests see the installed file as it was.
        prefix = os.path.join(self.folder.name, "spoiled")
        shutil.copytree(self.prefix, prefix, symlinks=True)
        spoiled = os.path.join(prefix, "share", "lumaro", "addresses.json")
        with open(spoiled, "w") as f:
            f.write("{ not json")
        run = tempfile.TemporaryDirectory()
        self.addCleanup(run.cleanup)
        environment = dict(os.environ,
                           QT_QPA_PLATFORM="offscreen",
                           QT_LOGGING_RULES="lumaro.debug=true",
                           LUMARO_DATA_DIR=os.path.join(run.name, "data"),
                           LUMARO_CONFIG_DIR=os.path.join(run.name, "config"),
                           XDG_CACHE_HOME=os.path.join(run.name, "cache"),
                           DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(run.name, "no-bus"))
        errors_path = os.path.join(run.name, "errors")
        with open(errors_path, "w") as errors:
            application = subprocess.Popen([os.path.join(prefix, "bin", "lumaro")], cwd=run.name,
                                           env=environment, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=errors)
        self.addCleanup(application.kill)
        expected = f"Error: addresses file {spoiled}"
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline and application.poll() is None:
            with open(errors_path) as f:
                if expected in f.read():
                    break
            time.sleep(0.2)
        application.send_signal(signal.SIGTERM)
        self.assertEqual(application.wait(START_SECONDS), 0)
        with open(errors_path) as f:
            log = f.read()
        self.assertIn(expected, log)
        self.assertNotIn("Font not found", log)
        self.assertNotIn("failed to load component", log)


if __name__ == "__main__":
    BUILD_DIR = sys.argv[1]
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
