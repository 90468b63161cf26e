#!/usr/bin/env python3
"""velloc's interactive session on a pseudo-terminal, typed at as a user would: the prompt,
completion and the reference's descriptions, continuation lines, errors, Ctrl-C in a loop and in
a dialog, Ctrl-D, the history kept between sessions, and the terminal's modes after a signal;
the progress window of an interrupted input on an X server of the test's own; and Ctrl-C in a
session read from a pipe.

usage: repl_terminal_test.py VELLOC
"""
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

VELLOC = None


class Session:
    def __init__(self, home, args=(), display=None):
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "data"), HOME=home,
                   TERM="xterm", QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
        if display:
            env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
            env.pop("WAYLAND_DISPLAY", None)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve(VELLOC, [VELLOC, *args], env)
        self.seen = ""
        self.status = None
        self.ended = False

    def read_until(self, text, timeout=10):
        """What came since the last call, up to and including text; fails after timeout."""
        deadline = time.monotonic() + timeout
        while text not in self.plain():
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"no {text!r} within {timeout} s; got {self.seen!r}")
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError(f"the session ended before {text!r}: {self.seen!r}")
                self.seen += chunk.decode("utf-8", "replace")
        plain = self.plain()
        at = plain.index(text) + len(text)
        self.seen = plain[at:]
        return plain[:at]

    def plain(self):
        """The output without the line editor's cursor movements (it redraws in pieces)."""
        return re.sub(r"\x1b\[[0-9;]*[A-Za-z]|\r(?!\n)", "", self.seen)

    def type(self, keys):
        os.write(self.fd, keys.encode())

    def wait(self, timeout=5):
        """The exit status (negative: the signal), or None when it has not ended in time."""
        if self.ended:
            return self.status
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                os.close(self.fd)
                self.ended = True
                self.status = (-os.WTERMSIG(status) if os.WIFSIGNALED(status)
                               else os.WEXITSTATUS(status))
                return self.status
            try:  # keep the terminal drained
                if select.select([self.fd], [], [], 0.02)[0]:
                    os.read(self.fd, 4096)
            except OSError:
                pass
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.fd)
        self.ended = True
        return None


PROMPT = "velloc> "
MORE = "   ...> "


class Terminal(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="velloc_pty_")
        self.s = Session(self.home)
        self.s.read_until(PROMPT)

    def tearDown(self):
        if not self.s.ended:
            self.s.type("\x15\x04")
            # Only the end is checked here (how soon it comes has its own case): in a full
            # parallel run the GUI thread's stop took longer than 5 s once.
            self.assertEqual(self.s.wait(30), 0)
        os.system(f"rm -rf '{self.home}'")

    def enter(self, line):
        self.s.type(line + "\r")
        return self.s.read_until(PROMPT)

    def test_expressions_declarations_and_errors(self):
        self.assertIn("1.2020569031595942", self.enter("math_rzeta(3)"))
        self.enter("int counter = 41;")
        self.assertIn("42", self.enter("counter + 1"))
        out = self.enter("counter * nothing_here")
        self.assertIn("input:1:11: error: No matching symbol 'nothing_here'", out)
        self.assertIn("\n            ^", out)  # the caret under the column
        self.assertIn("exception: gone wrong", self.enter('throw("gone wrong")'))
        self.assertIn("41", self.enter("counter"))  # the session goes on

    def test_continuation_lines(self):
        self.s.type("int add(int a,\r")
        self.s.read_until(MORE)
        self.s.type("        int b) {\r")
        self.s.read_until(MORE)
        self.s.type("  return a + b; }\r")
        self.s.read_until(PROMPT)
        self.assertIn("5", self.enter("add(2, 3)"))

    def test_recursion_lists_and_inputs_compiled_whole(self):
        # A function that calls itself, runaway recursion that fails and leaves the prompt, a
        # declaration list, and an input that does not compile: none of it runs.
        self.enter("int fact(int n) { return n < 2 ? 1 : n * fact(n - 1); }")
        self.assertIn("3628800", self.enter("fact(10)"))
        self.enter("int down(int n) { return down(n + 1); }")
        self.assertIn("Stack overflow", self.enter("down(0)"))
        self.enter("int a = 1, b = 2;")
        self.assertIn("12", self.enter("a * 10 + b"))
        shown = self.enter('print("ran"); int y = ;')
        self.assertIn("Expected expression value", shown)
        self.assertNotIn("ran\r\n", shown)
        self.assertIn("0.3333333333333333", self.enter('"" + 1.0 / 3'))

    def test_tab_completes_and_a_second_tab_describes(self):
        # A unique prefix is completed; a second Tab shows the declaration and its description,
        # after the longer names the word could still become.
        self.s.type("math_rze\t")
        self.s.read_until("math_rzeta")
        self.s.type("\t")
        shown = self.s.read_until(PROMPT + "math_rzeta")
        self.assertIn("math_rzeta_inv", shown)
        self.assertIn("double math_rzeta(double)\r\n    Riemann zeta function zeta(s).", shown)
        self.assertIn("1.6449340668482264", self.enter("(2)"))  # pi^2/6, mpmath
        self.s.type("math_sinhc\t")  # no other name starts so: the first Tab describes
        shown = self.s.read_until(PROMPT + "math_sinhc")
        self.assertIn("double math_sinhc(double)", shown)
        self.s.type("\x15")
        # The script library's functions come with the import they need.
        self.s.type("folder_li\t")
        self.s.read_until("folder_list")
        self.s.type("\t")
        shown = self.s.read_until(PROMPT + "folder_list")
        self.assertIn('from ".Kestrix";', shown)
        self.s.type("\x15")  # Ctrl-U: drop the line
        # Several matches: the common part, then a second Tab lists them.
        self.s.type("math_bessel_\t\t")
        listing = self.s.read_until(PROMPT + "math_bessel_")
        for name in ("math_bessel_jn", "math_bessel_yn"):
            self.assertIn(name, listing)
        self.s.type("\x15")
        # The session's own names, and the members of its variables.
        self.enter("double my_distance = 2.5;")
        self.s.type("my_dis\t")
        self.s.read_until("my_distance")
        self.assertIn("2.5", self.enter(""))
        self.enter('string greeting = "hello";')
        self.s.type("greeting.len\t")
        self.s.read_until("greeting.length")
        self.assertIn("5", self.enter("()"))
        self.s.type("greeting.sub\t")
        self.s.read_until("greeting.substr")
        self.assertIn('"ell"', self.enter("(1, 3)"))

    def test_ctrl_c_stops_a_loop_and_drops_a_line(self):
        self.s.type('int spins = 0; print("spinning"); while (true) { spins++; }\r')
        self.s.read_until("spinning\r\n")
        start = time.monotonic()
        self.s.type("\x03")
        out = self.s.read_until(PROMPT)
        self.assertLess(time.monotonic() - start, 3)
        self.assertIn("interrupted", out)
        self.assertIn("true", self.enter("spins > 0"))
        self.s.type("half a line\x03")
        self.s.read_until(PROMPT)
        self.assertNotIn("error", self.enter("1 + 1"))

    def test_ctrl_c_closes_a_dialog_the_input_waits_in(self):
        # Only that dialog: a view an earlier input opened stays, and so does a view whose wait
        # Ctrl-C ends. (The session closes its views when it ends, instead of waiting.)
        self.s.type("\x04")
        self.assertEqual(self.s.wait(30), 0)
        self.s = Session(self.home, ("--no-wait-views",))
        self.s.read_until(PROMPT)
        self.enter("uint8[] values(256);")
        self.enter('view v(1, "kept"); v.add(VIEW_VALUE_DOTS, 0xFF0000FF, values); v.open();')
        self.assertIn("true", self.enter("v.is_open()"))
        self.s.type('get_color("pick", 0x123456)\r')
        time.sleep(1.5)
        self.s.type("\x03")
        out = self.s.read_until(PROMPT, timeout=5)
        self.assertIn("interrupted", out)
        self.assertNotIn("4294967295", out)  # what was cut short is not shown
        self.assertIn("7", self.enter("3 + 4"))
        self.assertIn("true", self.enter("v.is_open()"))
        self.s.type('print("waiting"); v.wait();\r')
        self.s.read_until("waiting\r\n")
        start = time.monotonic()
        self.s.type("\x03")
        self.assertIn("interrupted", self.s.read_until(PROMPT, timeout=5))
        self.assertLess(time.monotonic() - start, 3)
        self.assertIn("true", self.enter("v.is_open()"))

    def test_ctrl_c_stops_a_jscript_evaluation(self):
        self.s.type('print("evaluating"); jsc_eval_dbl("var i = 0; while (true) { i++; }")\r')
        self.s.read_until("evaluating\r\n")
        time.sleep(0.5)
        start = time.monotonic()
        self.s.type("\x03")
        out = self.s.read_until(PROMPT, timeout=5)
        self.assertLess(time.monotonic() - start, 3)
        self.assertIn("interrupted", out)
        # Stopping one evaluation leaves the next alone.
        self.assertIn("42", self.enter('jsc_eval_dbl("6 * 7")'))

    def test_the_script_library_needs_no_import(self):
        self.assertIn('"gz"', self.enter('path_extension("a/b.tar.gz")'))
        self.assertIn("16", self.enter("memory_block(16).size()"))

    def test_ctrl_d_leaves_and_the_history_stays(self):
        self.enter("int kept_for_later = 7;")
        self.enter("kept_for_later * 6")
        start = time.monotonic()
        self.s.type("\x04")
        # Ends at once; the limits only bound a failure on a loaded machine.
        self.assertEqual(self.s.wait(30), 0)
        self.assertLess(time.monotonic() - start, 15)
        path = os.path.join(self.home, "data", "velloc", "history")
        with open(path) as f:
            history = f.read()
        self.assertEqual(os.stat(path).st_mode & 0o777, 0o600)
        self.assertIn("kept_for_later\\040*\\0406", history)
        # The next session offers it with the Up key.
        self.s = Session(self.home)
        self.s.read_until(PROMPT)
        self.s.type("\x1b[A")
        self.s.read_until("kept_for_later * 6")
        self.s.type("\x15\x04")
        self.assertEqual(self.s.wait(30), 0)

    def test_a_signal_leaves_the_terminal_as_it_was(self):
        # The line editor takes the terminal out of line mode; a signal that ends velloc while
        # a line is edited must put it back.
        self.s.type("half typed")
        self.s.read_until("half typed")
        self.assertFalse(termios.tcgetattr(self.s.fd)[3] & termios.ICANON)
        os.kill(self.s.pid, signal.SIGTERM)
        deadline = time.monotonic() + 2
        modes = 0
        while time.monotonic() < deadline:
            modes = termios.tcgetattr(self.s.fd)[3]
            if modes & termios.ICANON:
                break
            time.sleep(0.02)
        self.assertTrue(modes & termios.ICANON and modes & termios.ECHO)
        self.assertEqual(self.s.wait(), -signal.SIGTERM)


class OnX11(unittest.TestCase):
    """Windows an interrupted input leaves: on a real X server of the test's own."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="velloc_x11_")
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp",
                                      "-screen", "0", "1024x768x24"], pass_fds=(write,),
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        self.s = Session(self.home, display=self.display)
        self.s.read_until(PROMPT)

    def tearDown(self):
        if not self.s.ended:
            self.s.type("\x15\x04")
            self.s.wait(30)
        self.xvfb.terminate()
        self.xvfb.wait()
        os.system(f"rm -rf '{self.home}'")

    def shown(self, title):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                               env=dict(os.environ, DISPLAY=self.display),
                               capture_output=True, text=True)
        return found.stdout.strip() != ""

    def until(self, condition, timeout=10):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def test_ctrl_c_closes_the_progress_window_of_the_input_it_stops(self):
        self.s.type('set_progressbar("kx progress of a loop", "counting", 100, 0, 0); '
                    'int k = 0; while (true) { k++; }\r')
        # The first window of the session also starts the GUI thread and Qt on the X server,
        # which on a loaded machine (a full parallel test run) took longer than 10 s: the wait
        # ends as soon as the window shows, its limit only bounds a failure.
        self.assertTrue(self.until(lambda: self.shown("kx progress of a loop"), 60),
                        "the progress window did not show")
        self.s.type("\x03")
        self.assertIn("interrupted", self.s.read_until(PROMPT, 30))
        self.assertTrue(self.until(lambda: not self.shown("kx progress of a loop"), 30),
                        "the progress window stayed")
        self.assertIn("true", self.enter("k > 0"))

    def enter(self, line):
        self.s.type(line + "\r")
        return self.s.read_until(PROMPT)


class Pipe(unittest.TestCase):
    """velloc -i fed through a pipe, as another program drives it."""

    def test_ctrl_c_stops_the_input_then_ends_an_idle_session(self):
        p = subprocess.Popen([VELLOC, "-i"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        try:
            # "looping" once the loop is under way, so that the interrupt finds it running.
            p.stdin.write(b'int n = 0; while (true) { if (++n == 1000) print("looping"); }\n')
            p.stdin.flush()
            self.assertEqual(p.stdout.readline(), b"looping\n")
            p.send_signal(signal.SIGINT)  # stops the loop; the session goes on
            p.stdin.write(b"n > 0\n")
            p.stdin.flush()
            self.assertEqual(p.stdout.readline(), b"true\n")
            p.send_signal(signal.SIGINT)  # nothing runs: velloc ends as a script would
            self.assertEqual(p.wait(timeout=5), -signal.SIGINT)
            self.assertIn(b"interrupted", p.stderr.read())
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
            for f in (p.stdin, p.stdout, p.stderr):
                f.close()

    def test_ctrl_c_stops_a_jscript_evaluation_in_eval(self):
        p = subprocess.Popen([VELLOC, "-e", 'print("evaluating"); jsc_eval_dbl("while (true) {}");'
                              ' print("not reached");'], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        try:
            self.assertEqual(p.stdout.readline(), b"evaluating\n")
            time.sleep(0.5)
            p.send_signal(signal.SIGINT)
            self.assertEqual(p.wait(timeout=5), 1)
            self.assertEqual(p.stdout.read(), b"")
            self.assertIn(b"interrupted", p.stderr.read())
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
            for f in (p.stdout, p.stderr):
                f.close()


if __name__ == "__main__":
    VELLOC = sys.argv.pop(1)
    unittest.main(verbosity=2)
