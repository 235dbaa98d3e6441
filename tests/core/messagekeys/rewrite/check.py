#!/usr/bin/env python3
"""scripts/message-keys on a copy of before.cpp.txt: --check fails while a file would change,
the rewrite gives after.cpp.txt, and --check then passes. A name read by sysMsg().text(...) or
uiMsg().text(...) is data and stays as written."""

import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
script = sys.argv[1]


def run(*args):
    return subprocess.run([sys.executable, script, *args], capture_output=True, text=True)


with tempfile.TemporaryDirectory() as tmp:
    work = os.path.join(tmp, "case.cpp")
    shutil.copy(os.path.join(here, "before.cpp.txt"), work)
    if run("--check", work).returncode != 1:
        sys.exit("--check passed on a file it would change")
    with open(work, encoding="utf-8") as f:
        if f.read() != open(os.path.join(here, "before.cpp.txt"), encoding="utf-8").read():
            sys.exit("--check changed the file")
    if run(work).returncode != 0:
        sys.exit("the rewrite failed")
    got = open(work, encoding="utf-8").read()
    want = open(os.path.join(here, "after.cpp.txt"), encoding="utf-8").read()
    if got != want:
        sys.exit("the rewrite gave:\n" + got)
    if run("--check", work).returncode != 0:
        sys.exit("--check failed on a rewritten file")
print("message-keys rewrite: as expected")
