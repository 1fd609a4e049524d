# Lists the project's own .cpp files of a compile database, once each, with their commands, for scripts/tidy.
import json
import os
import shlex
import sys

db, root, build = sys.argv[1], os.path.realpath(sys.argv[2]), os.path.realpath(sys.argv[3])
seen = set()
for entry in json.load(open(db)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if (rel.startswith("..") or not rel.endswith(".cpp") or path.startswith(build + os.sep)
            or rel.split("/")[0] in ("build", "cmake") or rel in seen):
        continue
    seen.add(rel)
    command = entry.get("command") or " ".join(shlex.quote(a) for a in entry["arguments"])
    print(rel + "\t" + command)
