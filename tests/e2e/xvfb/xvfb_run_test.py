#!/usr/bin/env python3
"""The game in a real X11 window: Xvfb on a free display, the real game binary on a
fresh data directory, and the X pointer moved and clicked by xdotool. It accepts the
policy, draws the first level's solution and checks what the game did: the progress
keys in the save file, the drawn path in the window's pixels (read back with xwd), and
a clean exit on SIGTERM (SDL turns it into the window's quit).

The tap points come from the layout probe, which reads them off the real scenes in an
offscreen window of the same size; the X window's size is checked against it.
Screenshots (PNG, from xwd): Xvfb_level1.png, Xvfb_path_drawn.png, Xvfb_passed.png.
"""
import argparse
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib


def fail(message, log=None):
    print(f"FAIL: {message}", file=sys.stderr)
    if log and os.path.exists(log):
        with open(log, encoding="utf-8", errors="replace") as f:
            tail = f.read()[-4000:]
        print(f"--- the game's output ({log}), last lines:\n{tail}", file=sys.stderr)
    sys.exit(1)


def read_save(data_dir):
    """The save file's keys with their values decoded; {} while there is none."""
    path = os.path.join(data_dir, "save.bin")
    try:
        with open(path, encoding="utf-8") as f:
            raw = json.load(f)
    except (OSError, ValueError):
        return {}
    values = {}
    for key, text in raw.items():
        try:
            values[key] = json.loads(text) if isinstance(text, str) else text
        except ValueError:
            values[key] = text
    return values


def wait_for(condition, seconds, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(step)
    return condition()


def xdotool(*args, timeout=20):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=timeout,
                            env=XENV)
    if result.returncode != 0:
        fail(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
    return result.stdout


class Image:
    """A window's pixels from an xwd dump (ZPixmap, 24 or 32 bits a pixel)."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, version, pixmap_format = fields[0], fields[1], fields[2]
        if version != 7 or pixmap_format != 2:
            raise ValueError(f"xwd: version {version}, format {pixmap_format} (want 7, ZPixmap)")
        self.width, self.height = fields[4], fields[5]
        byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
        masks = fields[14:17]
        ncolors = fields[19]
        if bits_per_pixel not in (24, 32):
            raise ValueError(f"xwd: {bits_per_pixel} bits a pixel")
        offset = header_size + 12 * ncolors
        self.rows = []
        step = bits_per_pixel // 8
        shifts = [(m & -m).bit_length() - 1 for m in masks]
        for y in range(self.height):
            line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + self.width * step]
            row = bytearray()
            for x in range(0, len(line), step):
                chunk = line[x:x + step]
                value = int.from_bytes(chunk, "little" if byte_order == 0 else "big")
                row += bytes(((value & m) >> s) & 0xFF for m, s in zip(masks, shifts))
            self.rows.append(bytes(row))

    def pixel(self, x, y):
        row = self.rows[y]
        return tuple(row[3 * x: 3 * x + 3])

    def colours(self, step=7):
        return {self.pixel(x, y) for y in range(0, self.height, step) for x in range(0, self.width, step)}

    def save_png(self, path):
        raw = b"".join(b"\x00" + row for row in self.rows)

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        with open(path, "wb") as f:
            f.write(png)


def screenshot(window, path):
    result = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True, timeout=30, env=XENV)
    if result.returncode != 0:
        fail(f"xwd: {result.stderr.decode(errors='replace').strip()}")
    image = Image(result.stdout)
    image.save_png(path)
    return image


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    for tool in ("Xvfb", "xdotool", "xwd"):
        if not shutil.which(tool):
            fail(f"{tool} is missing: scripts/install-deps installs it")
    shutil.rmtree(args.output, ignore_errors=True)
    os.makedirs(args.output)
    probe_data = os.path.join(args.output, "data-probe")
    game_data = os.path.join(args.output, "data-game")
    os.makedirs(probe_data)
    os.makedirs(game_data)
    game_log = os.path.join(args.output, "game.log")

    # Where to tap, from the real scenes.
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", QUORVEL_DATA_DIR=probe_data)
    probe = subprocess.run([args.probe], capture_output=True, text=True, timeout=120, env=env)
    if probe.returncode != 0:
        fail(f"the layout probe failed:\n{probe.stderr[-4000:]}")
    layout = json.loads(probe.stdout.strip().splitlines()[-1])
    print(f"layout: {layout}")

    # Xvfb picks a free display itself and writes its number to the pipe.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x1100x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    game = None
    try:
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            fail("Xvfb did not start")
        global XENV
        XENV = dict(os.environ, DISPLAY=f":{display}")
        XENV.pop("WAYLAND_DISPLAY", None)
        print(f"Xvfb on :{display}")

        genv = dict(XENV, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", QUORVEL_DATA_DIR=game_data)
        for key in ("QUORVEL_SCREENSHOT", "QUORVEL_SCREENSHOT_FRAME"):
            genv.pop(key, None)
        # Under the sanitizers: SDL's X11 driver leaves blocks of libdbus and the X
        # libraries at exit, which LeakSanitizer cannot trace (no frame pointers there).
        # The leak check of the game's own code is the offscreen suites'; address and
        # undefined-behaviour errors still fail this run.
        options = [o for o in genv.get("ASAN_OPTIONS", "").split(":") if o and not o.startswith("detect_leaks=")]
        genv["ASAN_OPTIONS"] = ":".join(options + ["detect_leaks=0"])
        with open(game_log, "w") as log:
            game = subprocess.Popen([args.game], env=genv, stdout=log, stderr=subprocess.STDOUT)

        window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Quorvel$", timeout=60).split()[0]
        geometry = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).split())
        size = [int(geometry["WIDTH"]), int(geometry["HEIGHT"])]
        print(f"window {window} at {geometry['X']},{geometry['Y']} size {size[0]}x{size[1]}")
        if size != layout["window"]:
            fail(f"the window is {size}, the probe's layout is for {layout['window']}", game_log)

        def move(point):
            xdotool("mousemove", "--window", window, point[0], point[1])

        # The policy shows after the loader: tap Accept until the consent is saved (a
        # minute at most: the sanitizers' build starts slowly).
        accepted = False
        deadline = time.monotonic() + 60
        while not accepted and time.monotonic() < deadline:
            move(layout["accept"])
            xdotool("click", "1")
            accepted = wait_for(lambda: read_save(game_data).get("AcceptedPolicy") is True, 1.0)
            if game.poll() is not None:
                fail(f"the game exited with {game.returncode}", game_log)
        if not accepted:
            fail("tapping Accept saved no consent", game_log)
        print("policy accepted")
        if not wait_for(lambda: read_save(game_data).get("LastStartedLevel") == 0, 20):
            fail("the first level did not start", game_log)
        time.sleep(2.0)  # the loader's fade and the level's intro
        paths = layout["paths"]
        middle = paths[0][len(paths[0]) // 2]
        before = screenshot(window, os.path.join(args.output, "Xvfb_level1.png"))

        # Draw each kind's solution with the button held, a cell at a time, until the
        # pass is saved (a drag that starts while the intro still holds the field
        # draws nothing, so it is tried again).
        passed = False
        after = None
        for attempt in range(10):
            for path in paths:
                move(path[0])
                xdotool("mousedown", "1")
                for point in path[1:]:
                    time.sleep(0.06)
                    move(point)
                time.sleep(0.06)
                if path is paths[-1]:
                    after = screenshot(window, os.path.join(args.output, "Xvfb_path_drawn.png"))
                xdotool("mouseup", "1")
            if wait_for(lambda: read_save(game_data).get("Level") == 1, 1.5):
                passed = True
                print(f"level passed on attempt {attempt + 1}")
                break
        if not passed:
            fail(f"drawing {layout['level']}'s solution saved no progress: {read_save(game_data)}", game_log)
        save = read_save(game_data)
        if save.get("DisplayedLevel") != 2:
            fail(f"DisplayedLevel is {save.get('DisplayedLevel')} after the pass, want 2")

        # The window really shows the game, and the drawn path.
        if before.width != size[0] or before.height != size[1]:
            fail(f"the screenshot is {before.width}x{before.height}")
        if len(before.colours()) < 20:
            fail(f"the window shows {len(before.colours())} colours: is anything drawn?")
        grass, path_colour = before.pixel(*middle), after.pixel(*middle)
        print(f"at {middle}: {grass} before the drag, {path_colour} with the path drawn")
        if distance(grass, path_colour) < 40:
            fail(f"the path's middle cell looks the same before and after the drag ({grass} / {path_colour})")
        time.sleep(3.0)  # the animals' run home and the victory screen
        screenshot(window, os.path.join(args.output, "Xvfb_passed.png"))

        # SIGTERM is the window's quit for SDL: the game ends its frame loop and exits 0.
        game.send_signal(signal.SIGTERM)
        try:
            code = game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("the game did not quit on SIGTERM", game_log)
        game = None
        if code != 0:
            fail(f"the game exited with {code}", game_log)
        print("the real-window run passed")
    finally:
        if game is not None:
            game.kill()
            game.wait()
        xvfb.terminate()
        try:
            xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xvfb.kill()


XENV = dict(os.environ)

if __name__ == "__main__":
    main()
