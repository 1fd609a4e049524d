# Lists the project's own .cpp files of a compile database, once each, for scripts/tidy: the file, a tab,
# the key of what clang-tidy would see (empty when the build has not recorded the file's headers), a tab,
# the command. The key covers the command (but whether warnings fail the build and the optimisation and
# debug levels, which CI chooses apart and clang-tidy does not read) and the contents of the
# file and of every header the build recorded for it, with the checkout's paths left out, so that
# checkouts share what they found. Reading the build's header lists costs far less than preprocessing
# every file again.
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

db, root, build = sys.argv[1], os.path.realpath(sys.argv[2]), os.path.realpath(sys.argv[3])


def headers_by_object():
    deps, current = {}, None
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    for line in listing.splitlines():
        if line.startswith("    "):
            if current is not None:
                current.append(line.strip())
        elif line:
            name, _, state = line.partition(": ")
            current = [] if state.endswith("(VALID)") else None
            if current is not None:
                deps[name] = current
    return deps


digests = {}


def content_digest(path):
    if path not in digests:
        try:
            with open(path, "rb") as f:
                digests[path] = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            digests[path] = "missing"
    return digests[path]


def without_checkout(text):
    return text.replace(build, "@BUILD@").replace(root, "@ROOT@")


def key(command, headers):
    flags = re.sub(r" -o [^ ]+", "", command)
    flags = re.sub(r" -W(no-)?error(=[a-z-]+)?\b| -(O[0-3sgz]?|g[0-3]?)(?= |$)", "", flags)
    h = hashlib.sha256(without_checkout(flags).encode())
    for name in headers:
        path = os.path.realpath(os.path.join(build, name))
        h.update(f"\n{without_checkout(path)} {content_digest(path)}".encode())
    return h.hexdigest()


deps = headers_by_object()
seen = set()
for entry in json.load(open(db)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if (rel.startswith("..") or not rel.endswith(".cpp") or path.startswith(build + os.sep)
            or rel.split("/")[0] in ("build", "cmake") or rel in seen):
        continue
    seen.add(rel)
    command = entry.get("command") or " ".join(shlex.quote(a) for a in entry["arguments"])
    output = re.search(r" -o (\S+)", command)
    headers = deps.get(output.group(1)) if output else None
    print(rel + "\t" + (key(command, headers) if headers else "") + "\t" + command)
