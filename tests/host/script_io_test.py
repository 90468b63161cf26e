#!/usr/bin/env python3
"""Standard input, exit and a full disk, through velloc as a user runs it.
Usage: script_io_test.py VELLOC"""
import errno
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

VELLOC = sys.argv[1] if len(sys.argv) > 1 else "velloc"


def run(args, stdin=b"", preexec=None, env=None):
    r = subprocess.run([VELLOC, *args], input=stdin, capture_output=True, timeout=120,
                       preexec_fn=preexec, env=env)
    return r.returncode, r.stdout.decode(), r.stderr.decode()


class Scripts(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="kx_io_")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def script(self, text):
        path = os.path.join(self.dir, "s%d.vs" % len(os.listdir(self.dir)))
        with open(path, "w") as f:
            f.write(text)
        return path


class StandardInput(Scripts):
    LINES = ('int main() {\n'
             '  while (!end_of_input()) print("[" + read_line() + "]");\n'
             '  print(end_of_input());\n'
             '  return 0;\n'
             '}\n')

    def test_lines(self):
        cases = [
            (b"", "true\n"),
            (b"\n", "[]\ntrue\n"),
            (b"a\nb", "[a]\n[b]\ntrue\n"),
            (b"a\r\n\r\nb\n", "[a]\n[]\n[b]\ntrue\n"),
            (b"x" * 100000 + b"\n", "[" + "x" * 100000 + "]\ntrue\n"),
            ("é€\n".encode(), "[é€]\ntrue\n"),
        ]
        path = self.script(self.LINES)
        for data, want in cases:
            self.assertEqual(run([path], data), (0, want, ""), data[:20])

    def test_whole_input_and_input_as_a_file(self):
        data = bytes(range(256)) * 300 + b"\r\nend"
        path = self.script('int main() {\n'
                           '  string head = read_line();\n'
                           '  string rest = read_input();\n'
                           '  print(head.length() + " " + rest.length() + " " + end_of_input());\n'
                           '  print(read_input().length());\n'
                           '  return 0;\n'
                           '}\n')
        first = data.index(b"\n")
        self.assertEqual(run([path], data),
                         (0, "%d %d true\n0\n" % (first, len(data) - first - 1), ""))
        path = self.script('int main() {\n'
                           '  file f;\n'
                           '  assert(f.open("/dev/stdin", "r") == 0, "stdin as a file");\n'
                           '  int n = 0;\n'
                           '  while (!f.isEndOfFile()) { f.readLine(); ++n; }\n'
                           '  print(n);\n'
                           '  return 0;\n'
                           '}\n')
        self.assertEqual(run([path], b"1\n2\n3"), (0, "3\n", ""))

    def test_input_at_the_prompt_and_in_e(self):
        self.assertEqual(run(["-e", "read_line() + read_line()"], b"ab\ncd\n"),
                         (0, '"abcd"\n', ""))


class Exit(Scripts):
    def test_exit_from_a_function_ends_with_its_status_and_output_kept(self):
        path = self.script('void deep(int n) {\n'
                           '  if (n == 0) { write("partial "); exit(42); }\n'
                           '  deep(n - 1);\n'
                           '  print("unwound");\n'
                           '}\n'
                           'int main() {\n'
                           '  print("start");\n'
                           '  deep(20);\n'
                           '  print("after");\n'
                           '  return 0;\n'
                           '}\n')
        self.assertEqual(run([path]), (42, "start\npartial ", ""))
        path = self.script('void main() { exit(0); }\n')
        self.assertEqual(run([path]), (0, "", ""))

    def test_exit_in_a_catch_block_is_not_caught(self):
        path = self.script('int main() {\n'
                           '  try { exit(5); } catch { print("caught"); }\n'
                           '  print("after");\n'
                           '  return 0;\n'
                           '}\n')
        self.assertEqual(run([path]), (5, "", ""))

    def test_exit_ends_e_and_i(self):
        self.assertEqual(run(["-e", 'print("x"); exit(9); print("y");']), (9, "x\n", ""))
        self.assertEqual(run(["-e", "exit(0)"]), (0, "", ""))
        self.assertEqual(run(["-i"], b'print("a");\nexit(4);\nprint("b");\n'), (4, "a\n", ""))


class ZipFiles(Scripts):
    SCRIPT = ('int main() {\n'
              '  string[]@ a = get_args();\n'
              '  for (uint i = 2; i < a.length(); ++i)\n'
              '    print(a[i] + " " + zip_extract_file(a[0], a[i], a[1] + "/" + a[i]) + " " +\n'
              '          get_errno());\n'
              '  return 0;\n'
              '}\n')

    def test_entries_written_by_python_extract_byte_for_byte(self):
        import zipfile
        archive = os.path.join(self.dir, "p.zip")
        blobs = {"stored.bin": (os.urandom(70000), zipfile.ZIP_STORED),
                 "deflated.txt": (b"line\r\n" * 50000, zipfile.ZIP_DEFLATED),
                 "empty": (b"", zipfile.ZIP_DEFLATED),
                 "bz.bin": (os.urandom(3000) * 20, zipfile.ZIP_BZIP2)}
        with zipfile.ZipFile(archive, "w") as z:
            for name, (data, method) in blobs.items():
                z.writestr(zipfile.ZipInfo(name), data, compress_type=method)
        out_dir = os.path.join(self.dir, "out")
        os.mkdir(out_dir)
        with open(os.path.join(out_dir, "stored.bin"), "wb") as f:
            f.write(b"an older file")
        status, out, err = run([self.script(self.SCRIPT), archive, out_dir, *blobs, "missing"])
        self.assertEqual((status, err), (0, ""))
        want = ["%s %d 0" % (n, len(d)) for n, (d, _) in blobs.items()] + ["missing -1 2"]
        self.assertEqual(out.splitlines(), want)
        for name, (data, _) in blobs.items():
            with open(os.path.join(out_dir, name), "rb") as f:
                self.assertEqual(f.read(), data, name)
        self.assertEqual(sorted(os.listdir(out_dir)), sorted(blobs))

    def test_a_damaged_entry_leaves_the_earlier_file(self):
        import zipfile
        archive = os.path.join(self.dir, "d.zip")
        data = os.urandom(50000)
        with zipfile.ZipFile(archive, "w") as z:
            z.writestr("x.bin", data, compress_type=zipfile.ZIP_STORED)
        with open(archive, "r+b") as f:  # one byte of the data changes: the CRC-32 fails
            blob = f.read()
            at = blob.index(data[:64]) + 1000
            f.seek(at)
            f.write(bytes([blob[at] ^ 0xFF]))
        out_dir = os.path.join(self.dir, "out")
        os.mkdir(out_dir)
        with open(os.path.join(out_dir, "x.bin"), "wb") as f:
            f.write(b"earlier")
        status, out, err = run([self.script(self.SCRIPT), archive, out_dir, "x.bin"])
        self.assertEqual((status, out), (0, "x.bin -1 %d\n" % errno.EIO), err)
        with open(os.path.join(out_dir, "x.bin"), "rb") as f:
            self.assertEqual(f.read(), b"earlier")
        self.assertEqual(os.listdir(out_dir), ["x.bin"])


def mount_small_tmpfs(where, size):
    """A tmpfs of size bytes at where, when this process may mount one."""
    if os.geteuid() != 0 or shutil.which("mount") is None:
        return False
    r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % size, "tmpfs", where],
                       capture_output=True)
    return r.returncode == 0


class FullDisk(Scripts):
    """A disk that fills during the writes: a small tmpfs where this process may mount one, else a
    file-size limit (the write then fails with EFBIG instead of ENOSPC)."""

    SCRIPT = ('int main() {\n'
              '  string[]@ a = get_args();\n'
              '  string chunk;\n'
              '  chunk.resize(65536);\n'
              '  for (uint i = 0; i < chunk.length(); ++i) chunk[i] = 120;\n'
              '  file f;\n'
              '  assert(f.open(a[0] + "/log.txt", "a") == 0, "open " + get_errno());\n'
              '  bool short_write = false;\n'
              '  for (int i = 0; i < 64 && !short_write; ++i)\n'
              '    short_write = f.writeString(chunk) < int(chunk.length());\n'
              '  int write_errno = get_errno();\n'
              '  int closed = f.close();\n'
              '  print("write " + short_write + " " + write_errno + " close " + closed + " "\n'
              '        + get_errno());\n'
              '  print("zip " + zip_store_file(a[0] + "/old.zip", "big.bin", a[1]) + " " + get_errno());\n'
              '  filesystem fs;\n'
              '  print("copy " + fs.copyFile(a[1], a[0] + "/target.bin") + " " + get_errno());\n'
              '  return 0;\n'
              '}\n')

    def test_every_write_reports_the_failure_and_earlier_contents_survive(self):
        small = os.path.join(self.dir, "small")
        os.mkdir(small)
        mounted = mount_small_tmpfs(small, 768 * 1024)
        try:
            big = os.path.join(self.dir, "big.bin")
            with open(big, "wb") as f:
                f.write(os.urandom(2 * 1024 * 1024))  # does not compress
            earlier = b"earlier line\n"
            with open(os.path.join(small, "log.txt"), "wb") as f:
                f.write(earlier)
            with open(os.path.join(small, "target.bin"), "wb") as f:
                f.write(b"old target")
            archive = os.path.join(small, "old.zip")
            import zipfile
            with zipfile.ZipFile(archive, "w") as z:
                z.writestr("kept.txt", "kept")
            with open(archive, "rb") as f:
                old_archive = f.read()

            def limit():
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (1024 * 1024, 1024 * 1024))

            full = {errno.ENOSPC} if mounted else {errno.EFBIG}
            status, out, err = run([self.script(self.SCRIPT), small, big],
                                   preexec=None if mounted else limit)
            self.assertEqual(status, 0, err)
            lines = dict(line.split(" ", 1) for line in out.splitlines())
            w = lines["write"].split()
            # The write that did not fit is short, or the close that flushes it fails.
            self.assertTrue((w[0] == "true" and int(w[1]) in full) or
                            (w[2] == "-1" and int(w[3]) in full), out)
            zip_result, zip_errno = lines["zip"].split()
            self.assertEqual(zip_result, "-1", out)
            self.assertIn(int(zip_errno), full | {errno.EIO}, out)
            copy_result, copy_errno = lines["copy"].split()
            self.assertEqual((copy_result, int(copy_errno) in full), ("-1", True), out)

            with open(os.path.join(small, "log.txt"), "rb") as f:
                self.assertTrue(f.read().startswith(earlier))
            with open(archive, "rb") as f:
                self.assertEqual(f.read(), old_archive)
            with open(os.path.join(small, "target.bin"), "rb") as f:
                self.assertEqual(f.read(), b"old target")
            # No half-written copies left beside them.
            self.assertEqual(sorted(os.listdir(small)), ["log.txt", "old.zip", "target.bin"])
        finally:
            if mounted:
                subprocess.run(["umount", small])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
