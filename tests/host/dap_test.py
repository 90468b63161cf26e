#!/usr/bin/env python3
"""velloc --dap driven through pipes as an editor's debugger drives it: launch with arguments,
line and conditional breakpoints, the stack, scopes and variables (locals, members, globals,
array elements, dictionary entries), evaluate in a frame, next, step in and out, continue,
output events, the exit code, a stop on an uncaught exception, pause, and disconnect while the
script runs.

usage: dap_test.py VELLOC
"""
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

VELLOC = None
HERE = os.path.dirname(os.path.abspath(__file__))
WALK = os.path.join(HERE, "dap_scripts", "walk.vs")


def line_of(path, needle):
    with open(path) as f:
        for n, line in enumerate(f, 1):
            if needle in line:
                return n
    raise AssertionError(needle)


class Adapter:
    def __init__(self):
        self.proc = subprocess.Popen([VELLOC, "--dap"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        self.seq = 0
        self.events = []

    def receive(self):
        header = b""
        while not header.endswith(b"\r\n\r\n"):
            byte = self.proc.stdout.read(1)
            if not byte:
                raise AssertionError("the adapter closed its output; stderr: "
                                     + self.proc.stderr.read().decode(errors="replace"))
            header += byte
        length = int(header.split(b":")[1])
        return json.loads(self.proc.stdout.read(length))

    def request(self, command, arguments=None):
        self.seq += 1
        message = {"seq": self.seq, "type": "request", "command": command}
        if arguments is not None:
            message["arguments"] = arguments
        body = json.dumps(message).encode()
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()
        while True:
            m = self.receive()
            if m["type"] == "event":
                self.events.append(m)
            elif m["request_seq"] == self.seq:
                return m

    def ok(self, command, arguments=None):
        reply = self.request(command, arguments)
        assert reply["success"], reply
        return reply.get("body", {})

    def event(self, name):
        """The next event of that name (those before it are kept)."""
        for i, e in enumerate(self.events):
            if e["event"] == name:
                return self.events.pop(i)
        while True:
            m = self.receive()
            if m["type"] == "event" and m["event"] == name:
                return m
            if m["type"] == "event":
                self.events.append(m)

    def output(self):
        return "".join(e["body"]["output"] for e in self.events if e["event"] == "output")

    def close(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        status = self.proc.wait(timeout=30)
        self.proc.stdout.close()
        self.proc.stderr.close()
        return status


class Session(unittest.TestCase):
    def setUp(self):
        self.a = Adapter()
        caps = self.a.ok("initialize", {"adapterID": "velloc", "linesStartAt1": True})
        self.assertTrue(caps["supportsConditionalBreakpoints"])
        self.a.event("initialized")

    def tearDown(self):
        self.a.close()

    def launch(self, program, breakpoints=(), args=(), **more):
        self.a.ok("launch", {"program": program, "args": list(args), **more})
        lines = [{"line": b} if isinstance(b, int) else {"line": b[0], "condition": b[1]}
                 for b in breakpoints]
        got = self.a.ok("setBreakpoints", {"source": {"path": program}, "breakpoints": lines})
        self.assertTrue(all(b["verified"] for b in got["breakpoints"]))
        self.a.ok("configurationDone")

    def stopped(self, reason):
        e = self.a.event("stopped")["body"]
        self.assertEqual(e["reason"], reason, e)
        return e

    def top(self):
        return self.a.ok("stackTrace", {"threadId": 1})["stackFrames"]

    def scope_vars(self, frame_id, scope):
        scopes = {s["name"]: s for s in self.a.ok("scopes", {"frameId": frame_id})["scopes"]}
        return self.children(scopes[scope]["variablesReference"])

    def children(self, reference):
        return {v["name"]: v for v in
                self.a.ok("variables", {"variablesReference": reference})["variables"]}

    def evaluate(self, expression, frame_id):
        return self.a.request("evaluate", {"expression": expression, "frameId": frame_id})

    def test_breakpoint_variables_evaluate_steps_and_the_end(self):
        stop = line_of(WALK, "int t = total(values);")
        self.launch(WALK, [stop], args=["one", "two"])
        self.stopped("breakpoint")
        frames = self.top()
        self.assertEqual((frames[0]["line"], frames[0]["source"]["path"], frames[0]["name"]),
                         (stop, WALK, "int main()"))
        self.assertEqual(self.a.output(), "start 2\n")  # print, as an output event
        local = self.scope_vars(frames[0]["id"], "Locals")
        self.assertEqual(local["p"]["type"], "Point")
        point = self.children(local["p"]["variablesReference"])
        self.assertEqual((point["x"]["value"], point["y"]["value"]), ("3", "4"))
        values = self.children(local["values"]["variablesReference"])
        self.assertEqual([values[f"[{i}]"]["value"] for i in range(3)], ["1", "2", "3"])
        entries = self.children(local["d"]["variablesReference"])
        self.assertEqual(entries['"name"']["value"], '"walk"')
        self.assertEqual(local["args"]["value"], '["one", "two"]')
        self.assertEqual(self.scope_vars(frames[0]["id"], "Globals")["counter"]["value"], "0")
        for expression, want in [("p.x * 10 + p.y", "34"), ("values.length()", "3"),
                                 ("counter", "0"), ('args[1] + "!"', '"two!"')]:
            with self.subTest(expression):
                reply = self.evaluate(expression, frames[0]["id"])
                self.assertTrue(reply["success"], reply)
                self.assertEqual(reply["body"]["result"], want)
        bad = self.evaluate("nothing_here + 1", frames[0]["id"])
        self.assertFalse(bad["success"])
        self.assertIn("nothing_here", bad["message"])

        # Step in to total, step over its first line, out back to main, over to the next.
        self.a.ok("stepIn", {"threadId": 1})
        self.stopped("step")
        frames = self.top()
        self.assertEqual((frames[0]["name"], frames[0]["line"], len(frames)),
                         ("int total(int[]@ values)", line_of(WALK, "int t = 0;"), 2))
        self.a.ok("next", {"threadId": 1})
        self.stopped("step")
        self.assertEqual(self.top()[0]["line"], line_of(WALK, "for (uint i"))
        self.a.ok("stepOut", {"threadId": 1})
        self.stopped("step")
        frames = self.top()
        self.assertEqual((frames[0]["name"], len(frames)), ("int main()", 1))
        self.a.ok("next", {"threadId": 1})
        self.stopped("step")
        frames = self.top()
        self.assertGreater(frames[0]["line"], stop)
        self.assertEqual(self.scope_vars(frames[0]["id"], "Locals")["t"]["value"], "6")
        self.a.ok("continue", {"threadId": 1})
        self.assertEqual(self.a.event("exited")["body"]["exitCode"], 13)
        self.a.event("terminated")
        self.assertIn("total 6 sum 7\n", self.a.output())
        self.assertEqual(self.a.request("stackTrace", {"threadId": 1})["success"], False)
        self.a.ok("disconnect")
        self.assertEqual(self.a.close(), 0)

    def test_a_conditional_breakpoint_stops_only_when_it_holds(self):
        self.launch(WALK, [(line_of(WALK, "counter++;"), "values[i] == 2")])
        self.stopped("breakpoint")
        frames = self.top()
        self.assertEqual(self.evaluate("i", frames[0]["id"])["body"]["result"], "1")
        self.assertEqual(self.evaluate("t", frames[0]["id"])["body"]["result"], "3")
        # In the caller's frame its own names count.
        self.assertEqual(self.evaluate("p.y", frames[1]["id"])["body"]["result"], "4")
        self.a.ok("continue", {"threadId": 1})
        self.assertEqual(self.a.event("exited")["body"]["exitCode"], 13)

    def test_a_method_shows_its_object(self):
        self.launch(WALK, [line_of(WALK, "return s;")])
        self.stopped("breakpoint")
        frame = self.top()[0]
        self.assertEqual(frame["name"], "int Point::sum() const")
        local = self.scope_vars(frame["id"], "Locals")
        self.assertEqual(local["s"]["value"], "7")
        self.assertEqual(self.children(local["this"]["variablesReference"])["x"]["value"], "3")
        self.assertEqual(self.evaluate("x * y", frame["id"])["body"]["result"], "12")
        self.a.ok("continue", {"threadId": 1})
        self.a.event("terminated")

    def test_an_uncaught_exception_stops_with_its_message(self):
        fail = os.path.join(HERE, "dap_scripts", "fail.vs")
        self.launch(fail)
        e = self.stopped("exception")
        self.assertEqual(e["text"], "too deep at 3")  # not the caught one before it
        self.assertEqual(self.a.ok("exceptionInfo", {"threadId": 1})["description"],
                         "too deep at 3")
        frames = self.top()
        self.assertEqual(len(frames), 5)  # main and four calls of inner
        self.assertEqual(self.evaluate("n", frames[0]["id"])["body"]["result"], "3")
        self.a.ok("continue", {"threadId": 1})
        self.assertEqual(self.a.event("exited")["body"]["exitCode"], 1)
        self.assertIn("caught: caught one\n", self.a.output())
        self.assertIn("too deep at 3", self.a.output())

    def test_stop_on_entry_pause_and_disconnect_while_running(self):
        spin = os.path.join(HERE, "dap_scripts", "spin.vs")
        self.launch(spin, stopOnEntry=True)
        self.stopped("entry")
        self.assertEqual(self.top()[0]["line"], 2)
        for _ in range(50):  # until the pause falls inside the loop, where n is
            self.a.ok("continue", {"threadId": 1})
            time.sleep(0.05)
            self.a.ok("pause", {"threadId": 1})
            self.stopped("pause")
            if self.top()[0]["line"] == 3:
                break
        n = int(self.evaluate("n", 1)["body"]["result"])
        self.a.ok("continue", {"threadId": 1})
        time.sleep(0.1)
        self.a.ok("pause", {"threadId": 1})
        self.stopped("pause")
        self.assertGreater(int(self.evaluate("n", 1)["body"]["result"]), n)
        self.a.ok("continue", {"threadId": 1})
        self.a.ok("disconnect")  # the script is running: it ends, and so does the adapter
        self.assertEqual(self.a.close(), 0)

    def test_a_script_that_does_not_compile_ends_with_the_compilers_message(self):
        with tempfile.NamedTemporaryFile("w", suffix=".vs", delete=False) as f:
            f.write("void main() {\n  int x = nope;\n}\n")
        try:
            self.launch(f.name)
            self.assertEqual(self.a.event("exited")["body"]["exitCode"], 1)
            self.a.event("terminated")
            self.assertRegex(self.a.output(), r"\.vs:2:11: error: No matching symbol 'nope'")
        finally:
            os.unlink(f.name)

    def test_bad_requests_fail_and_the_session_goes_on(self):
        self.assertFalse(self.a.request("launch", {})["success"])
        self.assertFalse(self.a.request("launch", {"program": "/no/such.vs"})["success"])
        self.assertFalse(self.a.request("stackTrace", {"threadId": 1})["success"])
        self.assertFalse(self.a.request("no_such_request")["success"])
        self.a.proc.stdin.write(b"Content-Length: 5\r\n\r\n{nope")
        self.a.proc.stdin.flush()
        self.assertFalse(self.a.receive()["success"])
        self.assertEqual(self.a.ok("threads")["threads"], [{"id": 1, "name": "main"}])


if __name__ == "__main__":
    VELLOC = sys.argv.pop(1)
    unittest.main()
