# Puts each target's sources into unity batches of at most N files such that no two files of a batch
# give one file-local name (in an anonymous namespace, static, or a namespace or type alias of their own)
# to different things: a batch is one translation unit, where those names would meet.
# A file whose own name is also a class's (a header of the tree is named so) is compiled alone: the
# class's header may come into the batch with any file. Reads lines "target<TAB>directory<TAB>source"
# (directory: the folder whose properties the source takes); writes "directory<TAB>source<TAB>group",
# the group empty for a file compiled alone (also one in two targets of one folder, whose one property
# cannot name a batch of each).
# A name this reading misses fails the build with a redefinition: rename it, or list the file in
# KSIEGI_UNITY_ALONE (cmake/Unity.cmake).
import collections
import os
import re
import sys

listing, size, out, root = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]

# Names every file has, which the unity build renames per file (cmake/Unity.cmake).
RENAMED = {"kRejestracja", "kFunkcje"}
OPEN = re.compile(r"^(inline )?namespace( [\w:]+)? ?\{")
CLOSE = re.compile(r"^\}\s*// namespace")
ALIAS = re.compile(r"^(?:namespace|using) (\w+) = (.+?);")
TYPE = re.compile(r"^(?:template ?<.*> ?)?(?:struct|class|union|enum(?: class| struct)?) (\w+)")
# Lines that declare no name of the file's own: using-declarations and directives, macros' calls.
SKIP = re.compile(r"^(?:[}#/ \t]|template|using [\w:]+;|using namespace|namespace|extern|TEST|TYPED_TEST|"
                  r"INSTANTIATE|MATCHER|$)")


def without_template_arguments(text):
    while True:
        shorter = re.sub(r"<[^<>]*>", "", text)
        if shorter == text:
            return text
        text = shorter


def names(path):
    """The file's own names: {name: what it denotes}, '' where any other use of the name conflicts."""
    found = {}
    stack = []
    try:
        lines = open(path, encoding="utf-8", errors="replace").read().splitlines()
    except OSError:
        return found
    for line in lines:
        if OPEN.match(line):
            stack.append(line.split("{")[0].strip() == "namespace")
            continue
        if CLOSE.match(line):
            if stack:
                stack.pop()
            continue
        alias = ALIAS.match(line)
        if alias:
            found[alias.group(1)] = alias.group(2).strip()
            continue
        anonymous = any(stack) or line.startswith("static ")
        if not anonymous:
            continue
        kind = TYPE.match(line)
        if kind:
            found.setdefault(kind.group(1), "")
            continue
        if SKIP.match(line) or "operator" in line:
            continue
        head = re.split(r"[({=;\[]", without_template_arguments(line), maxsplit=1)
        if len(head) < 2:
            continue
        tokens = re.findall(r"[A-Za-z_]\w*", head[0])
        if len(tokens) >= 2:  # a type before the name; a lone name is a macro's call
            found.setdefault(tokens[-1], "")
    for name in RENAMED:
        found.pop(name, None)
    return found


def conflict(a, b):
    return any(n in b and (a[n] == "" or a[n] != b[n]) for n in a)


classes = set()
for folder, subfolders, files in os.walk(root):
    subfolders[:] = [d for d in subfolders if not d.startswith((".", "build"))]
    classes.update(f[:-2] for f in files if f.endswith(".h"))

by_target = collections.defaultdict(list)
places = collections.defaultdict(set)
for line in open(listing, encoding="utf-8"):
    target, directory, source = line.rstrip("\n").split("\t")
    by_target[target].append((directory, source))
    places[(directory, source)].add(target)

with open(out, "w", encoding="utf-8") as f:
    for target in sorted(by_target):
        groups = []  # [names of its files, count]
        for directory, source in sorted(set(by_target[target]), key=lambda e: e[1]):
            if len(places[(directory, source)]) > 1:
                f.write(f"{directory}\t{source}\t\n")
                continue
            own = names(source)
            if classes.intersection(own) - {os.path.splitext(os.path.basename(source))[0]}:
                f.write(f"{directory}\t{source}\t\n")
                continue
            for i, (taken, count) in enumerate(groups):
                if count < size and not conflict(own, taken):
                    break
            else:
                i = len(groups)
                groups.append(({}, 0))
            taken, count = groups[i]
            taken.update(own)
            groups[i] = (taken, count + 1)
            f.write(f"{directory}\t{source}\t{target}_{i}\n")
