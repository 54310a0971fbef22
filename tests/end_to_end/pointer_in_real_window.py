#!/usr/bin/env python3
"""Drives the Standalone in a real X window (Xvfb) with real pointer events
(xdotool): a hover over the display, the wheel over it, a double-click, a drag of
the oscilloscope bar's edge and a click on the logo dot. Each step is checked in
a screenshot of the window and, after the application has saved its settings on
closing its window, in the saved parameters.

Usage: pointer_in_real_window.py <path to the Standalone>
Exits 0 on success, 1 on a failed check, 77 (skipped) when no X server can be
started here.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

SKIPPED = 77
EDITOR_WIDTH, EDITOR_HEIGHT = 714, 595   # the window's size on first opening
TOP_BAR, BOTTOM_BAR = 90, 90


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def start_x_server():
    """Starts Xvfb on a free display; returns (process, display) or None."""
    if shutil.which("Xvfb") is None:
        return None
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.time() + 15
    while time.time() < deadline and not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        return None
    return server, ":" + number.decode().strip()


class Session:
    def __init__(self, app, display, home):
        # No sound card here: the Standalone falls back to JACK, whose client
        # would otherwise try to start a server of its own.
        self.env = dict(os.environ, DISPLAY=display, HOME=home, JACK_NO_START_SERVER="1")
        self.home = home
        self.log = open(os.path.join(home, "standalone.log"), "w")
        self.app = subprocess.Popen([app], env=self.env, stdout=self.log, stderr=subprocess.STDOUT)
        self.window = self.wait_for_window()
        geometry = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in geometry.split())
        x, y = int(values["X"]), int(values["Y"])
        width, height = int(values["WIDTH"]), int(values["HEIGHT"])
        if width < EDITOR_WIDTH or height < EDITOR_HEIGHT:
            fail("window is %dx%d, smaller than the editor" % (width, height))
        # The editor fills the bottom of the window inside an even frame; the
        # title bar and a notification bar may sit above it.
        frame = (width - EDITOR_WIDTH) // 2
        self.origin = (x + frame, y + height - frame - EDITOR_HEIGHT)
        # With no window manager the library draws its own title bar, close button last.
        self.close_button = (x + width - 20, y + 16)

    def xdotool(self, *args):
        result = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True)
        return result.stdout.strip()

    def wait_for_window(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            if self.app.poll() is not None:
                fail("the Standalone exited with %s before its window opened" % self.app.returncode)
            found = self.xdotool("search", "--onlyvisible", "--name", "^DRAXLIN$").split()
            if found:
                return found[0]
            time.sleep(0.2)
        fail("no window named DRAXLIN within 30 s")

    def at(self, x, y):
        return self.origin[0] + x, self.origin[1] + y

    def move(self, x, y):
        self.xdotool("mousemove", *self.at(x, y))
        time.sleep(0.15)

    def settle(self, seconds=0.6):
        time.sleep(seconds)

    def still_screenshot(self, x0, y0, x1, y1, timeout=10.0):
        """A screenshot taken once the region has stopped changing, or the last one after the timeout."""
        previous = self.screenshot()
        deadline = time.time() + timeout
        while time.time() < deadline:
            time.sleep(0.5)
            current = self.screenshot()
            if not region_differs(previous, current, x0, y0, x1, y1):
                return current
            previous = current
        return previous

    def screenshot_once_changed(self, before, x0, y0, x1, y1, timeout=5.0):
        """The first screenshot whose region differs from before's, or the last one after the timeout."""
        self.settle()
        deadline = time.time() + timeout
        current = self.screenshot()
        while not region_differs(before, current, x0, y0, x1, y1) and time.time() < deadline:
            time.sleep(0.2)
            current = self.screenshot()
        return current

    def screenshot(self):
        """The editor's pixels as rows of (r, g, b), read from xwd's output."""
        raw = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True).stdout
        header = struct.unpack(">25I", raw[:100])
        header_size, bits_per_pixel, bytes_per_line = header[0], header[11], header[12]
        byte_order, red_mask, green_mask, blue_mask = header[7], header[14], header[15], header[16]
        ncolors = header[19]
        if bits_per_pixel not in (24, 32):
            fail("unexpected screenshot depth %d" % bits_per_pixel)
        pixel_bytes = bits_per_pixel // 8
        data = raw[header_size + 12 * ncolors:]
        order = "little" if byte_order == 0 else "big"

        def shift(mask):
            return (mask & -mask).bit_length() - 1

        shifts = (shift(red_mask), shift(green_mask), shift(blue_mask))
        ox, oy = self.origin
        rows = []
        for y in range(EDITOR_HEIGHT):
            start = (oy + y) * bytes_per_line + ox * pixel_bytes
            words = [int.from_bytes(data[start + i * pixel_bytes:start + (i + 1) * pixel_bytes], order)
                     for i in range(EDITOR_WIDTH)]
            rows.append([((w & red_mask) >> shifts[0], (w & green_mask) >> shifts[1], (w & blue_mask) >> shifts[2])
                         for w in words])
        return rows

    def stop_and_read_settings(self):
        # Closing the window saves the plug-in's state with the settings.
        # A server under load may lose the first click: a second one is allowed.
        for _ in range(2):
            self.xdotool("mousemove", *self.close_button)
            time.sleep(0.2)
            self.xdotool("click", "1")
            try:
                self.app.wait(timeout=10)
                break
            except subprocess.TimeoutExpired:
                pass
        else:
            self.app.kill()
            fail("the Standalone did not quit when its window was closed")
        for folder, _, files in os.walk(self.home):
            for name in files:
                if name.endswith(".settings"):
                    return read_parameters(os.path.join(folder, name))
        fail("no settings file was saved")


def decode_memory_block(text):
    """The library's own base64 form: the byte count, a dot, six bits a character."""
    table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
    size_text, _, chars = text.partition(".")
    size = int(size_text)
    bits = 0
    count = 0
    for c in chars:
        bits |= table.index(c) << count
        count += 6
    return (bits & ((1 << (8 * size)) - 1)).to_bytes((max(count, 8 * size) + 7) // 8, "little")[:size]


def read_parameters(path):
    root = ET.parse(path).getroot()
    state = None
    for value in root.iter("VALUE"):
        if value.get("name") == "filterState":
            state = value.get("val")
    if state is None:
        fail("the settings hold no plug-in state")
    block = decode_memory_block(state)
    length = struct.unpack("<I", block[4:8])[0]
    tree = ET.fromstring(block[8:8 + length].decode("utf-8"))
    return {p.get("id"): float(p.get("value")) for p in tree.iter("PARAM")}


def region_differs(before, after, x0, y0, x1, y1):
    return any(before[y][x] != after[y][x] for y in range(y0, y1) for x in range(x0, x1))


# JACK leaves its table of servers and its clients' metadata store in shared
# memory after they have gone, by design; the Standalone's JACK client makes
# them even with no server to join. What this check made where there was
# nothing it removes as it ends, once no JACK server runs (while one runs,
# another check's or the user's, both are still in use).
JACK_SHARED_FILES = ["/dev/shm/jack-shm-registry", "/dev/shm/jack_db-%d" % os.getuid()]


def remove_jack_files_made(found_before):
    if subprocess.run(["pgrep", "-x", "jackd|jackdbus"], stdout=subprocess.DEVNULL).returncode == 0:
        return
    for path in JACK_SHARED_FILES:
        if path in found_before:
            continue
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path, ignore_errors=True)
        elif os.path.lexists(path):
            os.remove(path)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if shutil.which("xdotool") is None or shutil.which("xwd") is None:
        print("SKIPPED: xdotool or xwd is not installed, so no real pointer events can be sent")
        return SKIPPED
    started = start_x_server()
    if started is None:
        print("SKIPPED: no X server (Xvfb) could be started here")
        return SKIPPED
    server, display = started
    home = tempfile.mkdtemp(prefix="draxlin-e2e-")
    jack_files_before = [path for path in JACK_SHARED_FILES if os.path.lexists(path)]
    session = None
    try:
        session = Session(sys.argv[1], display, home)
        session.xdotool("mousemove", 0, 0)  # the server starts with the pointer mid-screen, over the window
        session.settle(2.0)
        # Readouts shown while the pointer started over the window fade out
        # first; a slow first start (a font cache being built) may take longer.
        readouts = (80, 62, 360, 88)
        opened = session.still_screenshot(*readouts)

        # Hover over the display: the readouts fade in, in the top bar's third row.
        session.move(300, 300)
        hovered = session.screenshot_once_changed(opened, *readouts)
        if not region_differs(opened, hovered, *readouts):
            fail("hovering over the display showed no readouts")

        # The wheel over the display zooms: the frequency fields change.
        fields = (150, 8, 714 - 30, 32)
        session.xdotool("click", "4")
        zoomed = session.screenshot_once_changed(hovered, *fields)
        if not region_differs(hovered, zoomed, *fields):
            fail("the wheel left the top bar's frequency fields unchanged")

        # A double-click in the display switches its grid lines.
        session.move(320, 320)
        session.xdotool("click", "--repeat", "2", "--delay", "80", "1")
        session.settle()

        # Drag the oscilloscope bar's edge up by 50 pixels. The frequency labels
        # follow the display's height, so they show when a motion has been
        # taken. Each motion must be taken before the button is released: the
        # library reads the buttons' state when it handles a motion, and a
        # motion handled after the release ends the drag where it was.
        edge = EDITOR_HEIGHT - BOTTOM_BAR
        labels = (0, TOP_BAR, 80, edge)
        session.move(300, edge + 1)
        session.xdotool("mousedown", "1")
        time.sleep(0.15)
        # The first motion must still be on the edge for the drag to take it;
        # 5 px clears the snap to the default height.
        for y in (edge - 4, edge - 49):
            before_motion = session.screenshot()
            session.xdotool("mousemove", *session.at(300, y))
            session.screenshot_once_changed(before_motion, *labels)
        session.xdotool("mouseup", "1")
        session.settle()

        # A click on the logo dot collapses the top bar: its controls go.
        before_logo = session.screenshot()
        session.move(44, 42)
        session.xdotool("click", "1")
        session.move(300, 300)
        session.settle(1.0)
        full_screen = session.screenshot()
        if not region_differs(before_logo, full_screen, 150, 8, 714 - 30, 32):
            fail("the top bar looked the same after the logo dot was clicked")

        saved = session.stop_and_read_settings()
        session = None
        checks = [
            ("minFreq", saved.get("minFreq", 20.0) > 20.0, "the wheel raised the lowest frequency"),
            ("maxFreq", saved.get("maxFreq", 20480.0) < 20480.0, "the wheel lowered the highest frequency"),
            ("gridLines", saved.get("gridLines") == 1.0, "the double-click switched the grid lines on"),
            ("bottomBar", saved.get("bottomBar") == BOTTOM_BAR + 50, "the drag made the bar 50 px taller"),
            ("topBar", saved.get("topBar") == 0.0, "the logo dot collapsed the top bar"),
        ]
        for name, ok, meaning in checks:
            print("%-10s %-8s %s" % (name, saved.get(name), "ok" if ok else "WRONG: expected " + meaning))
        if not all(ok for _, ok, _ in checks):
            fail("saved settings do not show every step")
        return 0
    finally:
        if session is not None and session.app.poll() is None:
            session.app.kill()
        server.terminate()
        server.wait()
        remove_jack_files_made(jack_files_before)
        if os.environ.get("DRAXLIN_KEEP_E2E_HOME") is None:
            shutil.rmtree(home, ignore_errors=True)
        else:
            print("kept " + home)


if __name__ == "__main__":
    sys.exit(main())
