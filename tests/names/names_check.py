#!/usr/bin/python3
"""doc/names.md against the code: each design name that a declaration's
comment pairs with a name of the code (`QAction* openFiles;   // `N2`: ...`)
is a row of the table, with that name and that file, and each row of the
table is such a comment.

Usage: names_check.py SOURCE_DIR
Exit 0: the table and the code agree; 1: what differs, one line each.
"""
import os
import re
import sys

FOLDERS = ("app", "main_window", "playlist_window", "player", "playlist", "schedule", "autoclose", "skin",
           "platform", "service", "wake")
# A declaration, then a comment that opens with the design name in backticks.
PAIRING = re.compile(r"^(?P<code>[^/]*[;{)])\s*//\s*`(?P<design>[A-Za-z_]\w*)`")
DECLARED = re.compile(r"(\w+)\s*(?:\(|=|\{|;)")
ROW = re.compile(r"^\|\s*`(?P<design>\w+)`\s*\|\s*`(?P<name>\w+)`[^|]*\|\s*`(?P<file>[^`]+)`\s*\|\s*$")


def code_pairs(source_dir):
    pairs = set()
    for folder in FOLDERS:
        for root, _, names in os.walk(os.path.join(source_dir, folder)):
            for name in names:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                relative = os.path.relpath(path, source_dir)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        match = PAIRING.match(line)
                        declared = match and DECLARED.search(match.group("code"))
                        if declared:
                            pairs.add((match.group("design"), declared.group(1), relative))
    return pairs


def table_pairs(source_dir):
    with open(os.path.join(source_dir, "doc", "names.md"), encoding="utf-8") as f:
        return {(m.group("design"), m.group("name"), m.group("file"))
                for m in map(ROW.match, f) if m}


def main():
    source_dir = sys.argv[1]
    code, table = code_pairs(source_dir), table_pairs(source_dir)
    faults = [f"{file}: `{name}` pairs `{design}`, which doc/names.md lacks"
              for design, name, file in sorted(code - table)]
    faults += [f"doc/names.md: `{design}` -> `{name}` in {file}, which no comment there pairs"
               for design, name, file in sorted(table - code)]
    for fault in faults:
        print(fault)
    if not code:
        print("no pairing comment found in the code")
        return 1
    print(f"{len(code)} design names paired" if not faults else f"{len(faults)} differences")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
