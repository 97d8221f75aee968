#!/usr/bin/python3
"""The Debian package as a user gets it: unpacked into a scratch root (dpkg -x), the installed
game finds its data there and shows frames under Xvfb, its desktop entry is valid, and it depends
on the libraries the program needs; it carries the icons, the copyright with every licence,
the changelog and the manual page a distribution asks for.

Usage: package_test.py PACKAGE_DIR (the folder cpack writes flagshot_*.deb into)."""

import glob
import gzip
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

PACKAGES = sys.argv.pop(1) if len(sys.argv) > 1 else ""


def distinct_colours(xwd):
    """How many colours a screen dump (xwd, 24 or 32 bits a pixel) holds, on a sparse grid."""
    if len(xwd) < 100:
        return 0
    header, = struct.unpack(">I", xwd[0:4])
    width, height = struct.unpack(">II", xwd[16:24])
    bpp, line = struct.unpack(">II", xwd[44:52])
    ncolors, = struct.unpack(">I", xwd[76:80])
    step = bpp // 8
    start = header + ncolors * 12
    if step not in (3, 4) or line < width * step or start + line * height > len(xwd):
        return 0
    colours = set()
    for y in range(0, height, 7):
        row = start + y * line
        for x in range(0, width, 5):
            colours.add(xwd[row + x * step:row + x * step + 3])
    return len(colours)


class InstalledPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        debs = sorted(glob.glob(os.path.join(PACKAGES, "flagshot_*.deb")))
        if not debs:
            raise AssertionError(f"no flagshot_*.deb in {PACKAGES!r}: run make package")
        cls.deb = debs[-1]
        cls.scratch = tempfile.mkdtemp(prefix="flagshot-package-")
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def test_desktop_entry_is_valid_and_starts_the_game(self):
        entry = os.path.join(self.root, "usr/share/applications/flagshot.desktop")
        check = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)
        self.assertEqual(check.stdout + check.stderr, "", "desktop-file-validate has hints")
        with open(entry, encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertIn("Exec=flagshot", lines)
        self.assertIn("Icon=flagshot", lines)

    def test_icons_are_painted_at_every_size_of_the_theme(self):
        for size in (48, 64, 128, 256, 512):
            icon = os.path.join(self.root, f"usr/share/icons/hicolor/{size}x{size}/apps/flagshot.png")
            self.assertTrue(os.path.exists(icon), f"no {size} px icon")
            with open(icon, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", head[16:24]), (size, size))

    def test_copyright_names_the_games_licence_and_each_fonts_own(self):
        path = os.path.join(self.root, "usr/share/doc/flagshot/copyright")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertTrue(text.startswith(
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        stanzas = [block for block in text.split("\n\n") if block.startswith("Files:")]
        licences = {}
        for block in stanzas:
            fields = dict(line.split(": ", 1) for line in block.splitlines()
                          if not line.startswith(" ") and ": " in line)
            licences[fields["Files"]] = fields["License"]
            self.assertIn("Copyright", fields, block[:80])
            body = block.split("License: " + fields["License"], 1)[1]
            self.assertGreater(len(body), 500, "the licence's whole text, not its name only")
        fonts = "usr/share/games/flagshot/fonts/"
        self.assertEqual(licences, {"*": "Expat",
                                    fonts + "DejaVuSans-Bold.ttf": "bitstream-vera",
                                    fonts + "ComicNeue-Bold.otf": "SIL-OFL-1.1"})
        for name in ("DejaVuSans-Bold.ttf", "ComicNeue-Bold.otf"):
            self.assertTrue(os.path.exists(os.path.join(self.root, fonts, name)), name)

    def test_changelog_and_manual_page_are_compressed_and_name_this_version(self):
        version = subprocess.run(["dpkg-deb", "-f", self.deb, "Version"], capture_output=True,
                                 text=True, check=True).stdout.strip()
        with gzip.open(os.path.join(self.root, "usr/share/doc/flagshot/changelog.gz"), "rt") as f:
            first = f.readline()
        self.assertTrue(first.startswith(f"flagshot ({version}) "), first)
        with gzip.open(os.path.join(self.root, "usr/share/man/man6/flagshot.6.gz"), "rt") as f:
            self.assertTrue(f.readline().startswith(".TH FLAGSHOT 6 "))

    def test_depends_on_the_libraries_the_program_links(self):
        depends = subprocess.run(["dpkg-deb", "-f", self.deb, "Depends"], capture_output=True,
                                 text=True, check=True).stdout
        for package in ("libsdl2-2.0-0", "libstdc++6", "libc6"):
            self.assertIn(package, depends)

    def start_xvfb(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "720x1280x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as ready:
            number = ready.readline().strip()
        self.addCleanup(lambda: (xvfb.terminate(), xvfb.wait(timeout=10)))
        self.assertTrue(number, "Xvfb did not start")
        home = tempfile.mkdtemp(dir=self.scratch)
        return dict(os.environ, DISPLAY=":" + number, SDL_AUDIODRIVER="dummy", HOME=home)

    def test_installed_game_reads_the_data_it_was_installed_with(self):
        # Without its main menu's file the game must refuse to start, naming the file where the
        # package put it: a game that found its data anywhere else would start.
        root = os.path.join(self.scratch, "broken")
        shutil.copytree(self.root, root, symlinks=True)
        menu = os.path.join(root, "usr/share/games/flagshot/screens/room1.tmj")
        os.remove(menu)
        env = self.start_xvfb()
        run = subprocess.Popen([os.path.join(root, "usr/games/flagshot")], env=env,
                               cwd=self.scratch, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               text=True, start_new_session=True)
        try:
            # The refusal comes before its message box, which waits for a click.
            ready, _, _ = select.select([run.stdout], [], [], 30)
            said = run.stdout.readline() if ready else "(nothing in 30 s)"
        finally:
            os.killpg(run.pid, signal.SIGKILL)
            run.wait(timeout=10)
            run.stdout.close()
        self.assertIn(menu, said)

    def test_installed_game_shows_frames_under_xvfb(self):
        game = os.path.join(self.root, "usr/games/flagshot")
        for folder in ("fonts", "levels", "screens"):
            self.assertTrue(os.path.isdir(os.path.join(self.root, "usr/share/games/flagshot",
                                                       folder)), folder)
        env = self.start_xvfb()
        display = env["DISPLAY"]
        log = os.path.join(self.scratch, "flagshot.log")
        with open(log, "w") as out:
            # Started from elsewhere, so nothing of the build tree can stand in for the package.
            run = subprocess.Popen([game], env=env, cwd=self.scratch, stdout=out, stderr=out)
        try:
            colours = 0
            for _ in range(120):
                if run.poll() is not None or colours > 20:
                    break
                time.sleep(0.5)
                dump = subprocess.run(["xwd", "-root", "-silent", "-display", display],
                                      capture_output=True)
                colours = distinct_colours(dump.stdout) if dump.returncode == 0 else 0
            with open(log) as f:
                said = f.read()
            self.assertIsNone(run.poll(), "the installed game stopped: " + said)
            self.assertGreater(colours, 20, "no frame of the game on the screen: " + said)
            run.send_signal(signal.SIGTERM)
            self.assertEqual(run.wait(timeout=10), 0, said)
        finally:
            if run.poll() is None:
                run.kill()
                run.wait(timeout=10)


if __name__ == "__main__":
    unittest.main(verbosity=2)
