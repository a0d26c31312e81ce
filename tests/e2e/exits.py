#!/usr/bin/env python3
"""Every way the game can be ended saves first.

The window on a virtual X display (Xvfb): closing the terminal (SIGHUP), SIGTERM, SIGINT and the loss of
the display itself. Headless: the same signals, a driver whose output pipe closes, and a data folder given
as "" (refused, so a script with an unset variable never takes the player's own save).
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def saves_in_log(data):
    try:
        with open(os.path.join(data, "logs", "mossle.log"), encoding="utf-8") as log:
            return log.read().count("Save time = ")
    except FileNotFoundError:
        return 0


def wait_for(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.05)
    return predicate()


def start_display():
    """A virtual X display of our own; None when Xvfb cannot be had here."""
    if not shutil.which("Xvfb"):
        return None, None
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "720x1280x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as answer:
        while not number.endswith(b"\n"):
            chunk = answer.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        xvfb.kill()
        xvfb.wait()
        return None, None
    return xvfb, ":" + number.decode().strip()


def window_exit(binary, how):
    xvfb, display = start_display()
    if xvfb is None:
        return False
    try:
        with tempfile.TemporaryDirectory() as data:
            env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
            env.pop("SDL_VIDEODRIVER", None)
            # The display's own libraries (X, GL, D-Bus) keep memory until the process ends; under the
            # sanitizer that is not the game's leak.
            env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
            game = subprocess.Popen([binary, "--data-dir", data], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # The first start saves the new state once; then the game plays.
            assert wait_for(lambda: saves_in_log(data) >= 1, 30), f"{how}: the game did not start"
            time.sleep(0.5)
            before = saves_in_log(data)
            if how == "display lost":
                xvfb.terminate()
            else:
                game.send_signal(getattr(signal, how))
            code = game.wait(timeout=30)
            assert saves_in_log(data) == before + 1, f"{how}: no quit save (exit {code})"
            assert code >= 0, f"{how}: killed by signal {-code} before saving"
            return True
    finally:
        xvfb.kill()
        xvfb.wait()


def closed_output(binary):
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen([binary, "--headless", "--drive", "--data-dir", data],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
        game.stdin.write(b"frames 1\n")
        game.stdin.flush()
        assert game.stdout.readline().startswith(b'{"ok":true')
        before = saves_in_log(data)
        game.stdout.close()  # as `| head -1` does
        try:
            game.stdin.write(b"frames 1\n" * 20)
            game.stdin.close()
        except BrokenPipeError:
            pass
        code = game.wait(timeout=30)
        assert code == 0, f"a closed output ended the driver with {code}"
        assert saves_in_log(data) == before + 1, "no quit save after the output closed"


def driven_signal(binary, how):
    """A driven game told to stop by a signal quits with its save, as at the end of input."""
    with tempfile.TemporaryDirectory() as data:
        game = subprocess.Popen([binary, "--headless", "--drive", "--data-dir", data],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                env=dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"))
        game.stdin.write(b"frames 30\n")
        game.stdin.flush()
        assert game.stdout.readline().startswith(b'{"ok":true'), how
        before = saves_in_log(data)
        game.send_signal(getattr(signal, how))
        code = game.wait(timeout=30)
        assert code == 0, f"driven, {how}: exit {code}"
        assert saves_in_log(data) == before + 1, f"driven, {how}: no quit save"


def empty_data_dir(binary):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), SDL_VIDEODRIVER="dummy")
        run = subprocess.run([binary, "--headless", "--frames", "1", "--data-dir", ""], env=env,
                             capture_output=True, text=True, timeout=30)
        assert run.returncode == 2, run
        assert "--data-dir needs a folder" in run.stderr, run.stderr
        assert not os.path.exists(os.path.join(home, "data")), "the player's folder was used"


def main(binary):
    closed_output(binary)
    empty_data_dir(binary)
    for how in ("SIGHUP", "SIGTERM", "SIGINT"):
        driven_signal(binary, how)
    shown = [how for how in ("SIGHUP", "SIGTERM", "SIGINT", "display lost") if window_exit(binary, how)]
    if not shown:
        print("window exits: skipped, no virtual X display (Xvfb) can be had here")
    print("exits: ok" + (f" (window: {', '.join(shown)})" if shown else ""))


if __name__ == "__main__":
    main(sys.argv[1])
