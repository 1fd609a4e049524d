# Lists the project's own .cpp files of a compile database, once each, for scripts/tidy: the file, a tab,
# the key of what clang-tidy would see, a tab, 1 when that key is known clean (in the list CLEAN or the
# cache folder CACHE) else 0. A unity build's database names its batches, not the files: a batch's files
# are read from its #include lines and each gets the batch's command. Writes the files' own commands as a
# compile database into OUT, for clang-tidy's -p. Arguments: DATABASE ROOT BUILD OUT TOOL CLEAN CACHE,
# TOOL the text of clang-tidy's --version (the key covers it, less its line naming the host CPU, and the
# checks of ROOT/.clang-tidy).
#
# The key covers the command (but whether warnings fail the build, the optimisation and debug levels,
# which CI chooses apart, and whether calls into other libraries go through the PLT: clang-tidy reads
# none of them) and the contents of the file and of every header it can reach, project or system, with
# the checkout's paths left out, so that checkouts share what they found. A header is reached through
# any #include or __has_include line of a file it reaches, whatever the #if around it: a key may change
# for a header the compiler would not read, never stay the same when one it reads has changed. Scanning
# include lines takes seconds, needs no build, and is the same for a unity build and a file-by-file one.
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

db, root, build, out, tool, clean, cache = (sys.argv[1], os.path.realpath(sys.argv[2]),
                                            os.path.realpath(sys.argv[3]), *sys.argv[4:8])
with open(os.path.join(root, ".clang-tidy"), "rb") as f:
    checks = f.read()
with open(clean) as f:
    known = set(f.read().split())
# The version's text names the CPU of the machine it runs on, which clang-tidy's findings do not depend on:
# left in, a checkout on a machine with another CPU would find no key clean and check every file again.
tool = re.sub(r"(?m)^[ \t]*Host CPU:.*\n?", "", tool)
version = hashlib.sha256((tool + "\n").encode()).hexdigest()[:16]

INCLUDE = re.compile(rb'^[ \t]*#[ \t]*include(_next)?[ \t]*([<"])([^>"\n]+)[>"]'
                     rb'|__has_include(_next)?[ \t]*\([ \t]*([<"])([^>"\n]+)[>"]', re.M)


def system_dirs():
    text = subprocess.run(["g++", "-xc++", "-E", "-v", "/dev/null"], capture_output=True, text=True,
                          check=True).stderr
    inside, dirs = False, []
    for line in text.splitlines():
        if line.startswith("#include <...> search starts here:"):
            inside = True
        elif line.startswith("End of search list."):
            break
        elif inside:
            dirs.append(os.path.realpath(line.strip()))
    return dirs


SYSTEM = system_dirs()
digests, includes, found = {}, {}, {}


def read(path):
    """The file's digest and its include lines: (next?, quoted?, name) each."""
    if path not in digests:
        try:
            with open(path, "rb") as f:
                text = f.read()
        except OSError:
            digests[path], includes[path] = "missing", []
            return
        digests[path] = hashlib.sha256(text).hexdigest()
        lines = []
        for m in INCLUDE.finditer(text):
            nxt, quote, name = (m.group(1), m.group(2), m.group(3)) if m.group(2) else (
                m.group(4), m.group(5), m.group(6))
            lines.append((bool(nxt), quote == b'"', name.decode(errors="replace").strip()))
        includes[path] = lines


def resolve(includer, nxt, quoted, name, search):
    """Every file the line may name: the first found, or for #include_next any found."""
    dirs = ((os.path.dirname(includer),) if quoted else ()) + search
    key = (dirs, nxt, name)
    if key not in found:
        hits = []
        for d in dirs:
            p = os.path.join(d, name)
            if os.path.isfile(p):
                hits.append(os.path.realpath(p))
                if not nxt:
                    break
        found[key] = hits
    return found[key]


def reached(source, search):
    seen, todo = {source}, [source]
    while todo:
        path = todo.pop()
        read(path)
        for nxt, quoted, name in includes[path]:
            for hit in resolve(path, nxt, quoted, name, search):
                if hit not in seen:
                    seen.add(hit)
                    todo.append(hit)
    return seen


def without_checkout(text):
    return text.replace(build, "@BUILD@").replace(root, "@ROOT@")


def search_path(args, directory):
    quote, angle = [], []
    i = 0
    while i < len(args):
        a = args[i]
        for flag, into in (("-iquote", quote), ("-isystem", angle), ("-I", angle)):
            if a.startswith(flag):
                d = a[len(flag):] or (args[i + 1] if i + 1 < len(args) else "")
                if a == flag:
                    i += 1
                into.append(os.path.realpath(os.path.join(directory, d)))
                break
        i += 1
    return tuple(quote), tuple(angle + SYSTEM)


def key(flags, source, search):
    quote, angle = search
    h = hashlib.sha256(without_checkout(flags).encode())
    # In the order of the paths without the checkout, which is the same wherever the checkout lies.
    for path in sorted(reached(source, quote + angle), key=without_checkout):
        h.update(f"\n{without_checkout(path)} {digests[path]}".encode())
    h = hashlib.sha256(f"{version}\n{h.hexdigest()}\n".encode() + checks).hexdigest()[:40]
    return h, int(h in known or bool(cache) and os.path.exists(os.path.join(cache, h)))


def own(path):
    rel = os.path.relpath(path, root)
    return not (rel.startswith("..") or not rel.endswith(".cpp") or path.startswith(build + os.sep)
                or rel.split("/")[0] in ("build", "cmake"))


UNITY_SOURCE = re.compile(r'^#include "([^"]+)"$', re.M)
entries, seen = [], set()
for entry in json.load(open(db)):
    directory = entry["directory"]
    command = entry.get("command") or " ".join(shlex.quote(a) for a in entry["arguments"])
    path = os.path.realpath(os.path.join(directory, entry["file"]))
    sources = [path]
    if re.search(r"/Unity/unity_\w+_cxx\.cxx$", path):
        with open(path) as f:
            sources = [os.path.realpath(s) for s in UNITY_SOURCE.findall(f.read())]
    flags = re.sub(r" -o \S+| -c \S+", "", command)
    flags = re.sub(r" -W(no-)?error(=[a-z-]+)?\b| -(O[0-3sgz]?|g[0-3]?|fno-plt)(?= |$)", "", flags)
    search = search_path(shlex.split(command), directory)
    for source in sources:
        rel = os.path.relpath(source, root)
        if not own(source) or rel in seen:
            continue
        seen.add(rel)
        entries.append({"directory": directory, "file": source,
                        "command": re.sub(r" -o \S+| -c \S+", "", command) + " -c " + shlex.quote(source)})
        print("%s\t%s\t%d" % (rel, *key(flags + "\n" + rel, source, search)))
with open(os.path.join(out, "compile_commands.json"), "w") as f:
    json.dump(entries, f, indent=0)
