#!/usr/bin/env python3
"""velloc --lsp driven through pipes as an editor drives it: the handshake, diagnostics from the
compiler on open and on change (also in an included file), completion of names and members,
hover, signature help, document symbols, go to definition, the protocol's answers to malformed
messages, and shutdown.

usage: lsp_test.py VELLOC
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

VELLOC = None
HERE = os.path.dirname(os.path.abspath(__file__))


class Server:
    def __init__(self):
        self.proc = subprocess.Popen([VELLOC, "--lsp"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.next_id = 0
        self.notes = []

    def raw(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode()
        self.raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def receive(self):
        header = b""
        while not header.endswith(b"\r\n\r\n"):
            byte = self.proc.stdout.read(1)
            if not byte:
                raise AssertionError("the server closed its output: "
                                     + self.proc.stderr.read().decode(errors="replace"))
            header += byte
        length = None
        for line in header.decode().split("\r\n"):
            if line.lower().startswith("content-length:"):
                length = int(line.split(":")[1])
        return json.loads(self.proc.stdout.read(length))

    def request(self, method, params=None):
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": self.next_id, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        return self.answer(self.next_id)

    def answer(self, id):
        while True:
            m = self.receive()
            if "method" in m:
                self.notes.append(m)
            elif m.get("id") == id:
                return m

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def diagnostics(self, uri):
        """The last diagnostics published for uri by now: a request whose answer comes after
        everything the notifications before it caused; None when none were published."""
        self.request("textDocument/documentSymbol", {"textDocument": {"uri": uri}})
        found = None
        for n in self.notes:
            if n["method"] == "textDocument/publishDiagnostics" and n["params"]["uri"] == uri:
                found = n["params"]["diagnostics"]
        self.notes = []
        return found

    def close(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        status = self.proc.wait(timeout=20)
        self.proc.stdout.close()
        self.proc.stderr.close()
        return status


def uri(path):
    return "file://" + path


def at(line, character):
    return {"line": line, "character": character}


class Started(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        for name in ("shapes.vs", "geometry.vs"):
            shutil.copy(os.path.join(HERE, "lsp_scripts", name), self.dir)
        self.main = os.path.join(self.dir, "shapes.vs")
        with open(self.main) as f:
            self.text = f.read()
        self.server = Server()
        reply = self.server.request("initialize", {"processId": None, "rootUri": None,
                                                   "capabilities": {}})
        self.caps = reply["result"]["capabilities"]
        self.server.notify("initialized", {})

    def tearDown(self):
        self.server.close()
        shutil.rmtree(self.dir)

    def open(self, text=None, path=None):
        path = path or self.main
        self.server.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri(path), "languageId": "angelscript", "version": 1,
            "text": self.text if text is None else text}})

    def change(self, text, path=None):
        self.server.notify("textDocument/didChange", {
            "textDocument": {"uri": uri(path or self.main), "version": 2},
            "contentChanges": [{"text": text}]})

    def ask(self, method, line, character):
        return self.server.request(method, {"textDocument": {"uri": uri(self.main)},
                                            "position": at(line, character)})["result"]

    def position_of(self, needle, shift=0):
        before = self.text[:self.text.index(needle) + shift]
        return before.count("\n"), len(before) - before.rfind("\n") - 1


class Diagnostics(Started):
    def test_a_clean_script_has_none(self):
        self.assertEqual(self.caps["textDocumentSync"]["change"], 1)
        self.open()
        self.assertEqual(self.server.diagnostics(uri(self.main)), [])

    def test_the_compilers_errors_with_the_range_of_the_word_on_open_and_change(self):
        broken = self.text.replace("double r = area(2.0);", "double r = aera(2.0);")
        self.open(broken)
        diags = [d for d in self.server.diagnostics(uri(self.main)) if d["severity"] == 1]
        self.assertEqual(len(diags), 1, diags)
        self.assertIn("aera", diags[0]["message"])
        self.assertEqual(diags[0]["severity"], 1)
        line = broken[:broken.index("aera")].count("\n")
        col = broken.index("aera") - broken.rfind("\n", 0, broken.index("aera")) - 1
        self.assertEqual(diags[0]["range"], {"start": at(line, col), "end": at(line, col + 4)})
        # A warning: the compiler's own, on the line it names.
        warned = self.text.replace('string name = "dots";', 'string name = "dots"; int unused = 1.5;')
        self.change(warned)
        diags = self.server.diagnostics(uri(self.main))
        self.assertTrue(diags and all(d["severity"] == 2 for d in diags), diags)
        self.assertEqual(diags[0]["range"]["start"]["line"], line - 1)
        self.change(self.text)
        self.assertEqual(self.server.diagnostics(uri(self.main)), [])
        # A client that sends ranges although whole texts were asked for.
        line, col = self.position_of("area(2.0)")
        self.server.notify("textDocument/didChange", {
            "textDocument": {"uri": uri(self.main), "version": 3},
            "contentChanges": [{"range": {"start": at(line, col), "end": at(line, col + 4)},
                                "text": "aera"}]})
        diags = [d for d in self.server.diagnostics(uri(self.main)) if d["severity"] == 1]
        self.assertEqual([d["range"]["start"] for d in diags], [at(line, col)], diags)

    def test_an_included_file_gets_its_own_errors_and_they_go_when_fixed(self):
        geometry = os.path.join(self.dir, "geometry.vs")
        with open(geometry) as f:
            good = f.read()
        bad = good.replace("radius * radius", "radius * radios")
        self.open(bad, geometry)  # the editor's text counts, not the file's
        self.open()
        diags = self.server.diagnostics(uri(geometry))
        self.assertIn("radios", diags[0]["message"])
        self.assertEqual(diags[0]["range"]["start"]["line"], 1)
        self.change(good, geometry)
        self.assertEqual(self.server.diagnostics(uri(geometry)), [])

    def test_documents_without_a_file_or_with_escapes_in_their_uri(self):
        spaced = os.path.join(self.dir, "two words.vs")
        with open(spaced, "w") as f:
            f.write("void main() { nope(); }\n")
        for doc in ["untitled:Untitled-1", "file://" + spaced.replace(" ", "%20")]:
            with self.subTest(doc):
                self.server.notify("textDocument/didOpen", {"textDocument": {
                    "uri": doc, "languageId": "angelscript", "version": 1,
                    "text": "void main() { nope(); }\n"}})
                diags = self.server.diagnostics(doc)
                self.assertEqual([d["range"]["start"] for d in diags], [at(0, 14)], diags)
                hover = self.server.request("textDocument/hover", {
                    "textDocument": {"uri": doc}, "position": at(0, 6)})["result"]
                self.assertIn("void main()", hover["contents"]["value"])

    def test_a_missing_include_is_reported_at_its_line(self):
        self.open(self.text.replace("geometry.vs", "nowhere.vs"))
        diags = self.server.diagnostics(uri(self.main))
        self.assertTrue(any("nowhere.vs" in d["message"] and d["range"]["start"]["line"] == 0
                            for d in diags), diags)


class Features(Started):
    def setUp(self):
        super().setUp()
        self.open()
        self.server.diagnostics(uri(self.main))

    def labels(self, result):
        return {item["label"]: item for item in result["items"]}

    def test_completion_of_names_with_declarations_and_descriptions(self):
        line, col = self.position_of("print(name", 3)  # after "pri"
        items = self.labels(self.ask("textDocument/completion", line, col))
        self.assertEqual(items["print"]["detail"], "void print(const string&in text)")
        self.assertIn("newline", items["print"]["documentation"]["value"])
        self.assertNotIn("twice", items)  # does not start with "pri"
        line, col = self.position_of("c.add", 0)
        items = self.labels(self.ask("textDocument/completion", line, col))
        for own in ("twice", "Counter", "area", "name", "c", "r"):
            self.assertIn(own, items)
        self.assertIn("import", items["path_exists"]["detail"])  # the script library's

    def test_completion_of_members_after_a_dot(self):
        # (a line added to main ending where the cursor is, members that must be offered)
        cases = [("  c.", {"add", "count"}),
                 ("  name.", {"length", "substr", "findFirst"}),
                 ("  Counter[] all; all[0].", {"add", "count"}),
                 ("  dictionary d; d.", {"exists", "delete"}),
                 ("  name.substr(1).", {"length"}),
                 ("  this_is_nothing.", set())]
        for line, want in cases:
            with self.subTest(line):
                anchor = '  string name = "dots";\n'  # after the locals it uses
                text = self.text.replace(anchor, anchor + line + "\n")
                self.change(text)
                self.server.diagnostics(uri(self.main))
                row = text[:text.index(line)].count("\n")
                items = self.labels(self.ask("textDocument/completion", row, len(line)))
                self.assertTrue(want <= set(items), sorted(items))
                self.assertNotIn("print", items)
                if line == "  name.":
                    self.assertEqual(items["length"]["detail"], "uint string::length() const")
                    self.assertIn("bytes", items["length"]["documentation"]["value"])

    def test_hover_shows_declaration_and_description(self):
        line, col = self.position_of("print(name", 2)
        value = self.ask("textDocument/hover", line, col)["contents"]["value"]
        self.assertIn("void print(const string&in text)", value)
        self.assertIn("standard output", value)
        line, col = self.position_of("twice(1", 1)
        value = self.ask("textDocument/hover", line, col)["contents"]["value"]
        self.assertIn("int twice(int a, int b)", value)
        line, col = self.position_of("void main", 0)
        self.assertIsNone(self.ask("textDocument/hover", line, col + 1))  # a keyword

    def test_signature_help_marks_the_parameter(self):
        line, col = self.position_of("twice(1, 2)", 9)
        help = self.ask("textDocument/signatureHelp", line, col)
        self.assertEqual(help["signatures"][0]["label"], "int twice(int a, int b)")
        self.assertEqual(help["activeParameter"], 1)
        line, col = self.position_of("c.add(", 6)
        help = self.ask("textDocument/signatureHelp", line, col)
        self.assertEqual(help["signatures"][0]["label"], "void add(int by)")
        self.assertEqual(help["activeParameter"], 0)

    def test_document_symbols_and_definitions(self):
        symbols = self.server.request("textDocument/documentSymbol",
                                      {"textDocument": {"uri": uri(self.main)}})["result"]
        names = {s["name"]: s for s in symbols}
        self.assertEqual(set(names), {"Counter", "twice", "main"})
        self.assertEqual({c["name"] for c in names["Counter"]["children"]}, {"count", "add"})
        self.assertEqual(names["twice"]["selectionRange"]["start"], at(7, 4))
        cases = [("twice(1", 1, uri(self.main), 7),
                 ("add(twice", 1, uri(self.main), 4),
                 ("name +", 1, uri(self.main), 11),
                 ("area(2", 1, uri(os.path.join(self.dir, "geometry.vs")), 1)]
        for needle, shift, where, line in cases:
            with self.subTest(needle):
                l, c = self.position_of(needle, shift)
                found = self.ask("textDocument/definition", l, c)
                self.assertEqual((found["uri"], found["range"]["start"]["line"]), (where, line))


class Protocol(unittest.TestCase):
    def setUp(self):
        self.server = Server()

    def tearDown(self):
        self.server.close()

    def error(self, reply):
        return reply["error"]["code"]

    def test_malformed_messages_get_the_protocols_errors_and_the_server_goes_on(self):
        s = self.server
        self.assertEqual(self.error(s.request("textDocument/hover", {})), -32002)
        self.assertIn("result", s.request("initialize", {"capabilities": {}}))
        bodies = [(b"{not json", -32700, None),
                  (b"[1, 2]", -32600, None),
                  (b'{"id": 7, "method": "shutdown"}', -32600, 7),
                  (b'{"jsonrpc": "2.0", "id": 8, "method": 5}', -32600, 8),
                  (b'{"jsonrpc": "2.0", "id": 9, "method": "no/such"}', -32601, 9),
                  (b'{"jsonrpc": "2.0", "id": 10, "method": "textDocument/hover", '
                   b'"params": {"textDocument": {}}}', -32602, 10),
                  (b'{"jsonrpc": "2.0", "id": 11, "method": "textDocument/hover", '
                   b'"params": {"textDocument": {"uri": "file:///x.vs"}, '
                   b'"position": {"line": -1, "character": "a"}}}', -32602, 11),
                  (b'{"jsonrpc": "2.0", "id": {"a": 1}, "method": "shutdown"}', -32600, None)]
        for body, code, id in bodies:
            with self.subTest(body):
                s.raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
                reply = s.receive()
                self.assertEqual((reply["error"]["code"], reply["id"]), (code, id))
        s.raw(b"Content-Type: text\r\n\r\n")  # a header block without its length
        self.assertEqual(s.receive()["error"]["code"], -32700)
        # A message cut into single bytes still arrives whole.
        body = json.dumps({"jsonrpc": "2.0", "id": 12, "method": "shutdown"}).encode()
        for b in b"Content-Length: %d\r\n\r\n" % len(body) + body:
            s.raw(bytes([b]))
        self.assertEqual(s.receive(), {"jsonrpc": "2.0", "id": 12, "result": None})
        self.assertEqual(self.error(s.request("textDocument/hover", {})), -32600)
        s.notify("exit", {})
        self.assertEqual(s.proc.wait(timeout=20), 0)

    def test_exit_without_shutdown_is_status_1(self):
        self.server.request("initialize", {"capabilities": {}})
        self.server.notify("exit", {})
        self.assertEqual(self.server.proc.wait(timeout=20), 1)


if __name__ == "__main__":
    VELLOC = sys.argv.pop(1)
    unittest.main()
