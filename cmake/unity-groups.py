# Puts each target's sources into unity batches of at most N files such that no two files of a batch
# give one name to different things: a batch is one translation unit, where a file's own names (in an
# anonymous namespace, static, a namespace or type alias of its own) meet each other and what the
# headers each file reaches declare (Konwersje.h's namespace ksiegi::tekst against PolaWiersza.h's
# function ksiegi::tekst, or a file's own alias Waluta against the class podstawy::Waluta).
# Reads lines "target<TAB>directory<TAB>source" (directory: the folder whose properties the source
# takes); writes "directory<TAB>source<TAB>group", the group empty for a file compiled alone (one in two
# targets of one folder, whose one property cannot name a batch of each).
# A name this reading misses fails the build with a redefinition or an ambiguity: rename it, or list
# the file in KSIEGI_UNITY_ALONE (cmake/Unity.cmake).
import collections
import os
import re
import sys

listing, size, out, root = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]

# Names every file has, which the unity build renames per file (cmake/Unity.cmake).
RENAMED = {"kRejestracja", "kFunkcje"}
OPEN = re.compile(r"^(inline )?namespace( [\w:]+)? ?\{")
ALIAS = re.compile(r"^(?:namespace|using) (\w+) = (.+?);")
DECLARATION = re.compile(r"^using ((?:\w+::)+(\w+));")  # a using-declaration: the name it brings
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


LITERALS = re.compile(r'R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/',
                      re.S)


def names(path, header=False):
    """The file's own names, {name: what it denotes} ('' where any other use of the name conflicts), and
    {(namespace, name): what it denotes} of the same; for a header every name it declares at namespace
    scope (a namespace, a type, an alias, else the header's function or variable)."""
    found, scoped = {}, {}
    stack = []  # (the names of a namespace the line is in, None for an anonymous one; its brace depth)
    depth = 0
    try:
        text = open(path, encoding="utf-8", errors="replace").read()
    except OSError:
        return found, scoped
    # Literals and comments keep their lines' count but lose their braces.
    text = LITERALS.sub(lambda m: "\"\"" + "\n" * m.group(0).count("\n"), text)
    for line in text.splitlines():
        at_namespace_scope = depth == len(stack)
        opened = OPEN.match(line)
        if opened:
            parts = opened.group(2).strip().split("::") if opened.group(2) else None
            if header and parts:
                outer = [part for entry, _ in stack if entry for part in entry]
                for i, part in enumerate(parts):
                    scoped.setdefault(("::".join(outer + parts[:i]), part), "namespace")
            stack.append((parts, depth))
            depth += 1
            line = line[opened.end():]
        elif at_namespace_scope:
            scope = "::".join(part for entry, _ in stack if entry for part in entry)
            name, denotes = None, ""
            alias = ALIAS.match(line) or DECLARATION.match(line)
            kind = TYPE.match(line)
            anonymous = any(entry is None for entry, _ in stack) or line.startswith("static ")
            if alias and alias.re is DECLARATION:
                name, denotes = alias.group(2), alias.group(1)
            elif alias:
                name, denotes = alias.group(1), alias.group(2).strip()
            elif not header and not anonymous:
                pass
            elif kind:
                name, denotes = kind.group(1), "type" if header else ""
            elif not SKIP.match(line) and "operator" not in line:
                head = re.split(r"[({=;\[]", without_template_arguments(line), maxsplit=1)
                tokens = re.findall(r"[A-Za-z_]\w*", head[0]) if len(head) == 2 else []
                if len(tokens) >= 2:  # a type before the name; a lone name is a macro's call
                    name, denotes = tokens[-1], path if header else ""
            if name and name not in RENAMED:
                found.setdefault(name, denotes)
                scoped.setdefault((scope, name), denotes)
        depth += line.count("{") - line.count("}")
        while stack and stack[-1][1] >= depth:
            stack.pop()
    return found, scoped


def conflict(a, b):
    return any(n in b and (a[n] == "" or b[n] == "" or a[n] != b[n]) for n in a)


INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
included = {}


def project_includes(path):
    if path not in included:
        try:
            text = open(path, encoding="utf-8", errors="replace").read()
        except OSError:
            text = ""
        found = []
        for name in INCLUDE.findall(text):
            for base in (root, os.path.dirname(path)):
                candidate = os.path.normpath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    found.append(candidate)
                    break
        included[path] = found
    return included[path]


def reached(source):
    seen, todo = set(), [source]
    while todo:
        for header in project_includes(todo.pop()):
            if header not in seen:
                seen.add(header)
                todo.append(header)
    return seen


header_names = {}  # header: {(namespace, name): what it denotes}
for folder, subfolders, files in os.walk(root):
    subfolders[:] = [d for d in subfolders if not d.startswith((".", "build"))]
    for f in files:
        if f.endswith(".h"):
            path = os.path.join(folder, f)
            header_names[path] = names(path, header=True)[1]

by_target = collections.defaultdict(list)
places = collections.defaultdict(set)
for line in open(listing, encoding="utf-8"):
    target, directory, source = line.rstrip("\n").split("\t")
    by_target[target].append((directory, source))
    places[(directory, source)].add(target)
sources = {source: names(source) for entries in by_target.values() for _, source in entries}

# Only the headers' names that could meet another meaning matter: two meanings in the headers, or a
# file's own name besides.
meanings = collections.defaultdict(set)
for declared in header_names.values():
    for key, denotes in declared.items():
        meanings[key].add(denotes)
own_keys = {key for _, scoped in sources.values() for key in scoped}
contested = {key for key, m in meanings.items() if len(m) > 1 or key in own_keys}

with open(out, "w", encoding="utf-8") as f:
    for target in sorted(by_target):
        groups = []  # (own names of its files, namespace-scope names of its files, count)
        for directory, source in sorted(set(by_target[target]), key=lambda e: e[1]):
            if len(places[(directory, source)]) > 1:
                f.write(f"{directory}\t{source}\t\n")
                continue
            own, scoped = sources[source]
            scoped = dict(scoped)
            for header in sorted(reached(source)):  # a set: its order changes from run to run
                for key, denotes in header_names.get(header, {}).items():
                    if key in contested:
                        scoped.setdefault(key, denotes)
            for i, (taken, taken_scoped, count) in enumerate(groups):
                if count < size and not conflict(own, taken) and not conflict(scoped, taken_scoped):
                    break
            else:
                i = len(groups)
                groups.append(({}, {}, 0))
            taken, taken_scoped, count = groups[i]
            taken.update(own)
            taken_scoped.update(scoped)
            groups[i] = (taken, taken_scoped, count + 1)
            f.write(f"{directory}\t{source}\t{target}_{i}\n")
