#!/usr/bin/env python3
"""Windows on real display servers: each case starts its own server (Xvfb with Qt's xcb
platform, or weston's headless backend with Qt's wayland platform), runs a program that opens a
window, dismisses the window as a user would and measures the time from the dismissal to the
program's end, which must be within a second (two for signals), with the program's own status
and output.

Under X11 the input goes through XTEST (xdotool: keys, typed text and clicks against the window
found by its title). Under Wayland no client may inject input into another, so the dialog
answerer, preloaded into the program, presses the window's buttons or closes it; it prints the
moment it did so.

  display_suite.py --list                        the case names, one a line
  display_suite.py --server x11|wayland --case NAME --build DIR --answerer LIB --client PROGRAM

KX_DISPLAY_SHOTS=DIR saves a picture of the screen just before each dismissal (X11 through
ImageMagick's import, Wayland through weston-screenshooter, when they are installed).
KX_DISPLAY_HANG_WAIT=SECONDS (default 8) sets when a process is taken as hung;
KX_DISPLAY_NO_GDB=1 skips the backtraces of a hung process.
"""

import argparse
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, field

LIMIT = 1.0  # seconds from the dismissal to the end
SIGNAL_LIMIT = 2.0
WINDOW_WAIT = 30.0  # for the window to come up
# Past this the process is taken as hung, its threads printed (gdb) and killed.
HANG_WAIT = float(os.environ.get("KX_DISPLAY_HANG_WAIT", "8"))


@dataclass
class Case:
    """One program run. Exactly one of script, session and client_mode is set.

    title: the window the test waits for and dismisses (X11 looks it up by this title).
    x11: the user's actions, in order: ("key", keysym), ("type", text), ("click", x, y) with
        x, y inside the window, or ("nofocus",) first to leave the keyboard focus as the window
        took it (no window manager gives it one).
    plan: KX_DIALOG_PLAN for Wayland; '@' stands for the scratch folder.
    """

    name: str
    title: str
    x11: list
    plan: str
    script: str = ""
    session: str = ""  # inputs for an interactive session (velloc -i), given on its stdin
    client_mode: str = ""
    options: list = field(default_factory=list)
    status: int = 0
    signal: int = 0  # sent instead of dismissing the window; the process must die of it
    servers: tuple = ("x11", "wayland")
    second: tuple = ()  # X11: (title, actions) of a second window, dismissed after the first
    ready: str = ""  # X11: an output line (regular expression) to wait for before the input
    output: list = field(default_factory=list)  # regular expressions, each matching a line
    args: list = None  # the script's arguments (default: the scratch folder)
    # Seconds within which the program ends by itself from its start, answering its own windows
    # (nobody dismisses anything); under X11 the window titled `title` must come up first.
    by_itself: float = 0.0


ESC = [("key", "Escape")]
ENTER = [("key", "Return")]


def press(window, button):
    return f"press:{window}/{button}"


# Buttons by their place in the window, in pixels at 96 dpi (the windows' fixed layouts).
VIEW1_CLOSE = [("click", 229, 245)]
VIEW2_CLOSE = [("click", 294, 241)]
VIEW3_CLOSE = [("click", 294, 287)]
PROGRESS_CANCEL = [("click", 260, 35)]
EXAMPLES = os.path.join("..", "..", "..", "examples")

CASES = [
    # Every kind of window: main returns after it was used.
    Case("file_open", "kx file open", [("type", "@/a.txt"), ("key", "Return")], "file:@/a.txt",
         script="file_open.vs", output=[r"^file open: 1 .*/a\.txt$"]),
    Case("file_save", "kx file save", ESC, "cancel", script="file_save.vs",
         output=[r"^file save: 0$"]),
    Case("folder", "Browse For Folder", ENTER, "folder:", script="folder.vs",
         output=[r"^folder: 1 .*/sub$"]),
    Case("calendar", "kx calendar", ENTER, press("Hlp_Calender", "BTN_OK"),
         script="calendar.vs", output=[r"^calendar: 1 \d+-\d+-\d+$"]),
    Case("datetime", "kx datetime", ESC, press("Hlp_DateTime", "BTN_CANCEL"),
         script="datetime.vs", output=[r"^datetime: 0$"]),
    Case("progress", "kx progress", PROGRESS_CANCEL, press("Hlp_ProgressBar", "BTN_CANCEL"),
         script="progress.vs", output=[r"^progress: cancelled$"]),
    Case("colour", "kx colour", ESC, press("Hlp_Color", "BTN_CANCEL"), script="colour.vs",
         output=[r"^colour: cancelled$"]),
    Case("font", "kx font", ESC, press("Hlp_Font", "BTN_CANCEL"), script="font.vs",
         output=[r"^font: cancelled$"]),
    Case("view1", "kx view 1", VIEW1_CLOSE, press("View_1C", "Btn_Close"), script="view1.vs",
         output=[r"^view 1: true true$"]),
    Case("view2", "kx view 2", VIEW2_CLOSE, press("View_2C", "Btn_Close"), script="view2.vs",
         output=[r"^view 2: true true$"]),
    Case("view3", "kx view 3", VIEW3_CLOSE, press("View_3C", "Btn_Close"), script="view3.vs",
         output=[r"^view 3: true true$"]),
    Case("html", "kx html", [("click", 200, 150)], "close:orvex_main", script="html.vs",
         output=[r"^html: true$"], ready=r"^html: loaded$"),
    # A dialog asked for by an HTML window's handler, and Escape in the progress window.
    Case("html_dialog", "kx colour from a page", ESC, press("Hlp_Color", "BTN_CANCEL"),
         script="html_dialog.vs", output=[r"^html dialog: cancelled$", r"^html: true$"]),
    Case("progress_escape", "kx progress", ESC, "key:Hlp_ProgressBar/Escape",
         script="progress.vs", output=[r"^progress: cancelled$"]),
    # A dialog takes the keyboard focus by itself, with no window manager to give it.
    Case("dialog_focus", "kx colour", [("nofocus",), ("key", "Escape")], "", script="colour.vs",
         output=[r"^colour: cancelled$"], servers=("x11",)),
    # The other endings.
    Case("progress_left_open", "kx colour after progress", ESC, press("Hlp_Color", "BTN_CANCEL"),
         script="progress_left_open.vs", output=[r"^left open: cancelled$"]),
    Case("view_left_open", "kx view left open", VIEW1_CLOSE, press("View_1C", "Btn_Close"),
         script="view_left_open.vs", output=[r"^view left open$"]),
    Case("view_no_wait", "kx calendar over view", ESC, press("Hlp_Calender", "BTN_CANCEL"),
         script="view_no_wait.vs", options=["--no-wait-views"], output=[r"^no wait: 0$"]),
    Case("exception", "kx colour before throw", ESC, press("Hlp_Color", "BTN_CANCEL"),
         script="exception.vs", status=1, output=[r"^throwing$"]),
    Case("sigint", "kx colour signal", [], "wait:Hlp_Color", script="signal.vs",
         signal=signal.SIGINT, output=[r"^before the dialog$"]),
    Case("sigterm", "kx colour signal", [], "wait:Hlp_Color", script="signal.vs",
         signal=signal.SIGTERM, output=[r"^before the dialog$"]),
    # A C program that opens the library with dlopen (window_client.c).
    Case("c_shutdown", "display client 1", ESC, press("Hlp_Color", "BTN_CANCEL"),
         client_mode="shutdown", output=[r"^picker 1: cancelled$"]),
    Case("c_no_shutdown", "display client 1", ESC, press("Hlp_Color", "BTN_CANCEL"),
         client_mode="no_shutdown", output=[r"^picker 1: cancelled$"]),
    Case("c_reopen", "display client 1", ESC,
         press("Hlp_Color", "BTN_CANCEL") + "|" + press("Hlp_Color", "BTN_CANCEL"),
         client_mode="reopen", output=[r"^picker 1: cancelled$", r"^picker 2: cancelled$"],
         second=("display client 2", ESC)),
    Case("c_exit_thread", "display client 1", [], "wait:Hlp_Color", client_mode="exit_thread",
         status=5, output=[r"^exit at [\d.]+$"]),
    # An interactive session: the input that opened the dialog goes on, then the session ends.
    Case("session", "kx colour from a session", ENTER, press("Hlp_Color", "BTN_OK"),
         session="session.txt", output=[r"^session: 3366CC$", r"^42$"]),
    # The window examples' demonstrations answer their pickers and close their views themselves.
    Case("pickers_demo", "Pick a colour (1 of 2)", [], "",
         script=os.path.join(EXAMPLES, "pickers.vs"), args=["--demo"], by_itself=20,
         output=[r"^colour: #3A7BD5$", r"^font: .+, height -20, weight 700, turned 0 degrees$"]),
    Case("views_demo", "Gyroid, 256 x 256 x 256", [], "",
         script=os.path.join(EXAMPLES, "views.vs"), args=["--demo"], by_itself=20,
         output=[r"^closed 3 of 3 views$"]),
]


def plan_window(plan):
    """The object name of the window the plan's first step acts on."""
    verb, _, arg = plan.split("|")[0].partition(":")
    if verb in ("press", "close", "wait"):
        return arg.split("/")[0]
    return "OrvexFolderBrowser" if verb == "folder" else "OrvexFileDialog"


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


# ---- the display servers ----


def private_runtime(work):
    path = os.path.join(work, "runtime")
    os.makedirs(path, 0o700, exist_ok=True)
    return path


class Xvfb:
    """An X server on a display number it picks itself (-displayfd), never the user's."""

    platform = "xcb"

    def __init__(self, workdir):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-dpi", "96",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(workdir, "xvfb.log"), "w"), start_new_session=True)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + 20
        with os.fdopen(read_fd, "rb") as r:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = r.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            self.stop()
            raise Failure("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def env(self):
        return {"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb"}

    def stop(self):
        stop_process(self.proc)


class Weston:
    """weston's headless backend on a socket of its own in a private XDG_RUNTIME_DIR."""

    platform = "wayland"

    def __init__(self, workdir):
        self.runtime = private_runtime(workdir)
        self.socket = f"kx-display-{os.getpid()}"
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("DISPLAY", None)
        self.proc = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={self.socket}",
             "--width=1280", "--height=1024", "--idle-time=0", "--debug"],
            env=env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(workdir, "weston.log"), "w"), start_new_session=True)
        path = os.path.join(self.runtime, self.socket)
        deadline = time.monotonic() + 20
        while not os.path.exists(path):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise Failure("weston did not start")
            time.sleep(0.02)
        time.sleep(0.3)  # its shell client starts beside it

    def env(self):
        # The headless backend offers no seat, and Qt 6.4's Wayland text input then crashes
        # when a line edit draws its cursor (QWaylandInputDevice::textInput on the missing
        # seat); a desktop always has one. No input method keeps Qt off that path.
        return {"XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.socket,
                "QT_QPA_PLATFORM": "wayland", "QT_IM_MODULE": "none"}

    def stop(self):
        stop_process(self.proc)


def stop_process(proc):
    if proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=5)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        proc.wait()


# ---- the program under test ----


class Program:
    """The program in a session of its own, its output read as it comes."""

    def __init__(self, argv, env, cwd):
        self.proc = subprocess.Popen(argv, env=env, cwd=cwd, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     start_new_session=True)
        self.out, self.err = [], []
        self.err_cv = threading.Condition()
        self.readers = [threading.Thread(target=self._read, args=(self.proc.stdout, self.out)),
                        threading.Thread(target=self._read, args=(self.proc.stderr, self.err))]
        for r in self.readers:
            r.start()
        self.status = None  # the raw wait status once ended

    def _read(self, stream, into):
        for line in iter(stream.readline, b""):
            with self.err_cv:
                into.append(line.decode(errors="replace").rstrip("\n"))
                self.err_cv.notify_all()
        stream.close()

    def wait_marks(self, what, count, timeout):
        """The times of the answerer's first count marks of what, or [] after timeout."""
        rx = re.compile(rf"^dialog answerer: {what} at ([\d.]+)$")
        deadline = time.monotonic() + timeout
        with self.err_cv:
            while True:
                found = [float(m.group(1)) for line in self.err if (m := rx.match(line))]
                if len(found) >= count:
                    return found[:count]
                left = deadline - time.monotonic()
                if left <= 0 or not any(r.is_alive() for r in self.readers):
                    return []
                self.err_cv.wait(min(left, 0.05))

    def ended(self):
        if self.status is None:
            pid, status = os.waitpid(self.proc.pid, os.WNOHANG)
            if pid != 0:
                self.status = status
                self.proc.returncode = os.waitstatus_to_exitcode(status)
        return self.status is not None

    def wait_end(self, timeout):
        """The monotonic time of the end, or None after timeout seconds."""
        deadline = time.monotonic() + timeout
        while not self.ended():
            if time.monotonic() > deadline:
                return None
            time.sleep(0.002)
        return time.monotonic()

    def kill(self):
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.wait_end(10)

    def finish_output(self):
        for r in self.readers:
            r.join(timeout=5)


def backtraces(pid):
    """Every thread's stack of a hung process, for the log."""
    if shutil.which("gdb") is None or os.environ.get("KX_DISPLAY_NO_GDB"):
        return "(no backtraces: gdb not installed, or KX_DISPLAY_NO_GDB set)"
    try:
        r = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "set pagination off",
                            "-ex", "thread apply all bt 30"], capture_output=True, text=True,
                           timeout=60)
    except subprocess.TimeoutExpired:
        return "(gdb timed out)"
    return "\n".join(line for line in r.stdout.splitlines()
                     if line.startswith(("Thread ", "#")))


# ---- input ----


def xdo(server, *args, check=True):
    r = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=server.display),
                       capture_output=True, text=True, timeout=20)
    if check and r.returncode != 0:
        raise Failure(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
    return r.stdout


def x11_window(server, prog, title):
    """The id of the visible window with this title, waiting for it."""
    deadline = time.monotonic() + WINDOW_WAIT
    while time.monotonic() < deadline:
        ids = xdo(server, "search", "--onlyvisible", "--name", f"^{re.escape(title)}$",
                  check=False).split()
        if ids:
            time.sleep(0.4)  # let it draw and settle
            return ids[-1]
        if prog.ended():
            raise Failure(f"ended before the window '{title}' came up")
        time.sleep(0.05)
    raise Failure(f"no window '{title}' within {WINDOW_WAIT:.0f} s")


class XTest:
    """The last key press or click of a dismissal, sent through XTEST from this process, so
    that its moment is known to the millisecond (an xdotool process takes a while to start on
    a busy machine). Earlier steps go through xdotool."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        for f in (self.xtst.XTestFakeKeyEvent, self.xtst.XTestFakeButtonEvent):
            f.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise Failure(f"cannot open display {display}")

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        return self._sent()

    def click(self):
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        return self._sent()

    def _sent(self):
        self.x11.XSync(self.dpy, 0)  # the server has the events
        return time.monotonic()

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


def x11_dismiss(server, xtest, window, actions, scratch):
    """Sends the actions; the time the last key or click reached the server."""
    focus = True
    at = None
    for a in actions:
        if a[0] == "nofocus":
            focus = False
        elif a[0] == "click":
            xdo(server, "mousemove", "--sync", "--window", window, str(a[1]), str(a[2]))
            at = xtest.click()
        else:
            if focus:
                xdo(server, "windowfocus", "--sync", window)
            if a[0] == "key":
                at = xtest.key(a[1])
            else:
                xdo(server, "type", "--delay", "5", a[1].replace("@", scratch))
    return at if at is not None else time.monotonic()


def screenshot(server, name):
    folder = os.environ.get("KX_DISPLAY_SHOTS")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    if isinstance(server, Xvfb):
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root",
                            os.path.join(folder, f"x11-{name}.png")],
                           env=dict(os.environ, DISPLAY=server.display), timeout=30)
    elif shutil.which("weston-screenshooter"):
        env = dict(os.environ, **server.env())
        subprocess.run(["weston-screenshooter"], env=env, cwd=folder, timeout=30,
                       capture_output=True)
        for f in os.listdir(folder):
            if f.startswith("wayland-screenshot"):
                os.replace(os.path.join(folder, f),
                           os.path.join(folder, f"wayland-{name}.png"))


# ---- one case ----


def run_case(case, server_kind, args):
    work = tempfile.mkdtemp(prefix=f"kx-display-{case.name}-")
    scratch = os.path.join(work, "scratch")
    os.makedirs(os.path.join(scratch, "sub"))
    os.makedirs(os.path.join(scratch, "home"))
    open(os.path.join(scratch, "a.txt"), "w").close()
    server = None
    prog = None
    try:
        server = Xvfb(work) if server_kind == "x11" else Weston(work)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_IM_MODULE",
                            "KX_DIALOG_PLAN", "LD_PRELOAD")}
        env.update(server.env())
        env["HOME"] = os.path.join(scratch, "home")
        env["XDG_RUNTIME_DIR"] = private_runtime(work)  # weston's, or one of its own for X11
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # the tests may run as root
        wayland = server_kind == "wayland"
        if wayland:
            env["KX_DIALOG_PLAN"] = case.plan.replace("@", scratch)
            if os.environ.get("KX_DISPLAY_SHOTS") and not case.plan.startswith("wait:"):
                # Held up a moment for the picture.
                env["KX_DIALOG_PLAN"] = (f"wait:{plan_window(case.plan)}|pause:1500|"
                                         + env["KX_DIALOG_PLAN"])
        if case.script or case.session:
            argv = [os.path.join(args.build, "bin", "velloc"), *case.options]
            if wayland and not case.by_itself:
                argv += ["--preload", args.answerer]
            script_args = [scratch] if case.args is None else case.args
            argv += (["-i"] if case.session
                     else [os.path.join(args.scripts, case.script), *script_args])
        else:
            argv = [args.client, os.path.join(args.build, "lib", "libORVEX32.so"),
                    case.client_mode]
            if wayland:
                env["LD_PRELOAD"] = args.answerer
        prog = Program(argv, env, args.scripts)
        if case.session:
            with open(os.path.join(args.scripts, case.session), "rb") as f:
                prog.proc.stdin.write(f.read())
            prog.proc.stdin.close()

        # Dismiss, or signal, and note when.
        if case.by_itself:
            started = time.monotonic()
            if not wayland:
                x11_window(server, prog, case.title)
                screenshot(server, case.name)
            end = prog.wait_end(max(case.by_itself - (time.monotonic() - started), 0.1))
            if end is None:
                stacks = backtraces(prog.proc.pid)
                prog.kill()
                prog.finish_output()
                raise Failure(f"hung: still running {case.by_itself:.0f} s after its start\n"
                              f"{stacks}")
            prog.finish_output()
            log(f"{case.name} on {server_kind}: ended by itself "
                f"{(end - started) * 1000:.0f} ms after its start")
            problems = []
            if not os.WIFEXITED(prog.status) or os.WEXITSTATUS(prog.status) != case.status:
                problems.append(f"ended with {describe(prog.status)}, not status {case.status}")
            problems += [f"no output line matching {p}" for p in case.output
                         if not any(re.search(p, line) for line in prog.out)]
            if problems:
                raise Failure("; ".join(problems))
            return True
        if wayland:
            if case.plan.startswith("wait:"):
                marks = prog.wait_marks("up", 1, WINDOW_WAIT)
            else:
                shots = os.environ.get("KX_DISPLAY_SHOTS")
                if shots and prog.wait_marks("up", 1, WINDOW_WAIT):
                    screenshot(server, case.name)
                marks = prog.wait_marks("dismissed", case.plan.count("|") + 1, WINDOW_WAIT)
            if not marks:
                raise Failure("the answerer did not see the window or could not dismiss it")
            at = marks[-1]
        else:
            window = x11_window(server, prog, case.title)
            if case.ready:
                deadline = time.monotonic() + WINDOW_WAIT
                while not any(re.search(case.ready, line) for line in prog.out):
                    if time.monotonic() > deadline or prog.ended():
                        raise Failure(f"no output line matching {case.ready}")
                    time.sleep(0.02)
                time.sleep(0.3)  # drawn
            screenshot(server, case.name)
            xtest = XTest(server.display)
            try:
                at = x11_dismiss(server, xtest, window, case.x11, scratch)
                if case.second:
                    title, actions = case.second
                    window = x11_window(server, prog, title)
                    at = x11_dismiss(server, xtest, window, actions, scratch)
            finally:
                xtest.close()
        if case.signal:
            at = time.monotonic()
            os.kill(prog.proc.pid, case.signal)
        if case.client_mode == "exit_thread":
            # The window is up: the program's second thread calls exit(), timed from when the
            # program says it does.
            prog.proc.stdin.write(b"go\n")
            prog.proc.stdin.flush()
            deadline = time.monotonic() + WINDOW_WAIT
            while True:
                # Whether all output is in, asked before looking at it.
                complete = prog.ended() and not prog.readers[0].is_alive()
                said = [line for line in prog.out if line.startswith("exit at")]
                if said:
                    break
                if complete or time.monotonic() > deadline:
                    raise Failure("the program did not report its exit()")
                time.sleep(0.01)
            at = float(said[0].split()[-1])

        limit = SIGNAL_LIMIT if case.signal else LIMIT
        event = ("signal" if case.signal else
                 "exit()" if case.client_mode == "exit_thread" else "dismissal")
        end = prog.wait_end(max(HANG_WAIT - (time.monotonic() - at), 0.1))
        if end is None:
            stacks = backtraces(prog.proc.pid)
            prog.kill()
            prog.finish_output()
            raise Failure(f"hung: still running {HANG_WAIT:.0f} s after the {event}\n{stacks}")
        prog.finish_output()
        took = end - at
        log(f"{case.name} on {server_kind}: {took * 1000:.0f} ms from the {event} to the end")

        problems = []
        status = prog.status
        if case.signal:
            if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != case.signal:
                problems.append(f"ended with {describe(status)}, not killed by "
                                f"{signal.Signals(case.signal).name} "
                                f"(a shell sees {128 + case.signal})")
            elif os.WCOREDUMP(status):
                problems.append("dumped core")
        elif not os.WIFEXITED(status) or os.WEXITSTATUS(status) != case.status:
            problems.append(f"ended with {describe(status)}, not status {case.status}")
        for pattern in case.output:
            if not any(re.search(pattern, line) for line in prog.out):
                problems.append(f"no output line matching {pattern}")
        if took > limit:
            problems.append(f"took {took:.3f} s, more than {limit:.0f} s")
        if problems:
            raise Failure("; ".join(problems))
        return True
    finally:
        if prog is not None:
            if not prog.ended():
                prog.kill()
            prog.finish_output()
            sys.stdout.write("".join(f"  out: {line}\n" for line in prog.out))
            sys.stdout.write("".join(f"  err: {line}\n" for line in prog.err))
        if server is not None:
            server.stop()
        shutil.rmtree(work, ignore_errors=True)


def describe(status):
    if os.WIFSIGNALED(status):
        core = ", core dumped" if os.WCOREDUMP(status) else ""
        return f"signal {signal.Signals(os.WTERMSIG(status)).name}{core}"
    return f"status {os.WEXITSTATUS(status)}"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--list", action="store_true")
    p.add_argument("--server", choices=["x11", "wayland"])
    p.add_argument("--case")
    p.add_argument("--build")
    p.add_argument("--answerer")
    p.add_argument("--client")
    args = p.parse_args()
    if args.list:
        for c in CASES:
            for server in c.servers:
                print(f"{server}.{c.name}")
        return 0
    args.scripts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts")
    for name in ("build", "answerer", "client"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    case = next((c for c in CASES if c.name == args.case), None)
    if case is None or not args.server or not args.build:
        p.error("--server, --case (one of --list) and --build are needed")
    try:
        run_case(case, args.server, args)
    except Failure as e:
        log(f"FAIL {case.name} on {args.server}: {e}")
        return 1
    except FileNotFoundError as e:
        log(f"FAIL {case.name} on {args.server}: {e.filename} is missing (./dev installs it)")
        return 1
    log(f"PASS {case.name} on {args.server}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
