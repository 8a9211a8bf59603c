#!/usr/bin/python3
"""The design's layer rules, checked from what every CMake generator writes:
compile_commands.json (which source makes which target, with its include
folders), the link graph of `cmake --graphviz` and the include lines.

  1. nothing in platform/ includes a header of a feature folder;
  2. no logic library includes a widget header (directly or through the
     project's headers) or links Qt6::Widgets;
  3. the targets of service/ and wake/ link no Qt6::Widgets nor Qt6::Gui;
  4. nothing outside app/ includes a header of app/ or links what app/ makes;
  5. above platform/ nothing includes libmpv, libpulse, D-Bus or X11 headers
     (but the wake helper, a D-Bus service by its nature).

Usage: layering_check.py SOURCE_DIR BUILD_DIR GRAPH_DOT
Exit 0: layers kept; 1: faults, one line each; 2: the input cannot be read.
"""
import json
import os
import re
import shlex
import sys
from collections import deque

# The libraries that hold windows and may use widgets. Every other library of
# the feature and platform folders is logic.
WINDOW_LIBRARIES = {
    "corvala_platform_widgets",
    "corvala_skin",
    "corvala_main_window",
    "corvala_playlist_window",
    "corvala_autoclose_widgets",
    "corvala_task_list_widgets",
    "corvala_create_playlist_dialog",
}
# Folders outside the layers: the tests and the programs around the product.
UNLAYERED_FOLDERS = {"tests", "tools", "bench"}
HEADLESS_FOLDERS = {"service", "wake"}
HEADLESS_BANNED = ("Qt6::Widgets", "Qt6::Gui")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
SYSTEM_HEADER = re.compile(r"^(mpv/|pulse/|dbus/|xcb/|X11/|QtDBus/|QDBus)")
SYSTEM_FOLDERS = {"platform", "wake"}

INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)
OBJECT_PATH = re.compile(r"CMakeFiles/([^/]+)\.dir/")
DOT_NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', re.M)
DOT_EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"', re.M)


class InputError(Exception):
    pass


def project_folders(source_dir):
    """Top-level folders with a CMakeLists.txt: a build folder inside the tree is none."""
    return sorted(
        name for name in os.listdir(source_dir)
        if os.path.isfile(os.path.join(source_dir, name, "CMakeLists.txt")))


def project_files(source_dir, folders):
    files = []
    for folder in folders:
        for root, _, names in os.walk(os.path.join(source_dir, folder)):
            files += [os.path.join(root, n) for n in names if n.endswith(SOURCE_SUFFIXES)]
    return files


def top_folder(path, source_dir):
    relative = os.path.relpath(path, source_dir)
    return None if relative.startswith("..") else relative.split(os.sep)[0]


_include_lines = {}


def read_includes(path):
    """The (kind, name) of each include line of a file, kind '<' or '"'; read once."""
    if path not in _include_lines:
        with open(path, encoding="utf-8", errors="replace") as f:
            _include_lines[path] = INCLUDE_LINE.findall(f.read())
    return _include_lines[path]


class CompileCommands:
    """Sources and quoted-include folders of each target, from compile_commands.json."""

    def __init__(self, build_dir, source_dir):
        path = os.path.join(build_dir, "compile_commands.json")
        if not os.path.isfile(path):
            raise InputError(f"no compile_commands.json in {build_dir}")
        with open(path) as f:
            entries = json.load(f)
        self.sources = {}
        self.include_dirs = {}
        self.folder = {}
        self.system_dirs = set()
        for entry in entries:
            words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
            output = next((words[i + 1] for i, w in enumerate(words[:-1]) if w == "-o"), "")
            target = OBJECT_PATH.search(output)
            source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            # Generated sources (moc, resources) are the build's, not a layer's.
            if not target or source.startswith(build_dir + os.sep) or top_folder(source, source_dir) is None:
                continue
            name = target.group(1)
            self.sources.setdefault(name, []).append(source)
            self.include_dirs[name] = [w[2:] for w in words if w.startswith("-I")]
            self.folder.setdefault(name, top_folder(source, source_dir))
            self.system_dirs.update(words[i + 1] for i, w in enumerate(words[:-1]) if w == "-isystem")
        if not self.sources:
            raise InputError(f"no target's sources in {path}")


class LinkGraph:
    """Who links whom, from the main file of `cmake --graphviz`."""

    def __init__(self, dot_path):
        if not os.path.isfile(dot_path):
            raise InputError(f"no link graph {dot_path}")
        with open(dot_path) as f:
            text = f.read()
        names = dict(DOT_NODE.findall(text))
        self.edges = {}
        for source, target in DOT_EDGE.findall(text):
            if source in names and target in names:
                self.edges.setdefault(names[source], set()).add(names[target])
        self.targets = set(names.values())

    def path_to(self, start, wanted):
        """The chain of links from start to the first target in wanted, or None."""
        parent = {start: None}
        queue = deque([start])
        while queue:
            node = queue.popleft()
            if node in wanted and node != start:
                chain = []
                while node is not None:
                    chain.append(node)
                    node = parent[node]
                return list(reversed(chain))
            for next_node in sorted(self.edges.get(node, ())):
                if next_node not in parent:
                    parent[next_node] = node
                    queue.append(next_node)
        return None


class Checker:
    def __init__(self, source_dir, build_dir, dot_path):
        self.source_dir = os.path.realpath(source_dir)
        self.build_dir = os.path.realpath(build_dir)
        self.folders = project_folders(self.source_dir)
        self.files = project_files(self.source_dir, self.folders)
        self.by_name = {}
        for path in self.files:
            self.by_name.setdefault(os.path.basename(path), []).append(path)
        self.commands = CompileCommands(self.build_dir, self.source_dir)
        self.graph = LinkGraph(dot_path)
        self.widget_headers = self.find_widget_headers()
        self.faults = []

    def find_widget_headers(self):
        widget_dirs = [d for d in self.commands.system_dirs if d.rstrip("/").endswith("/QtWidgets")]
        if not widget_dirs:
            raise InputError("no target's compile line names Qt's QtWidgets folder")
        widgets = set(os.listdir(widget_dirs[0]))
        # QtWidgets keeps forwarding headers of classes that moved to QtGui.
        qt_dir = os.path.dirname(widget_dirs[0].rstrip("/"))
        for other in ("QtGui", "QtCore"):
            widgets -= set(os.listdir(os.path.join(qt_dir, other)))
        return widgets

    def rel(self, path):
        return os.path.relpath(path, self.source_dir)

    def folder_of(self, path):
        return top_folder(path, self.source_dir)

    def candidates(self, name):
        """The project's files an include name may mean: those whose path ends in it."""
        suffix = os.sep + os.path.normpath(name)
        return [p for p in self.by_name.get(os.path.basename(name), []) if p.endswith(suffix)]

    def resolve(self, including_file, name, include_dirs):
        """The project file a quoted include reaches, as the compiler looks: beside the
        including file, then in the target's folders; else any file of that name, which a
        target could reach by adding a folder. None for a header outside the project."""
        for folder in [os.path.dirname(including_file)] + include_dirs:
            path = os.path.normpath(os.path.join(folder, name))
            if path in self.by_name.get(os.path.basename(name), []):
                return path
        found = self.candidates(name)
        return found[0] if found else None

    def is_widget_header(self, name):
        return name.startswith("QtWidgets/") or name in self.widget_headers

    # Rule 1: platform/ stands below every feature folder.
    def check_platform(self):
        for path in self.files:
            if self.folder_of(path) != "platform":
                continue
            for kind, name in read_includes(path):
                found = self.candidates(name)
                if kind == '"' and found and all(self.folder_of(p) != "platform" for p in found):
                    self.fault(f"{self.rel(path)} includes {name}, a header of "
                               f"{self.folder_of(found[0])}/ (platform/ includes no feature header)")

    # Rule 5: the operating system's services are reached through platform/.
    def check_system_headers(self):
        for path in self.files:
            if self.folder_of(path) in SYSTEM_FOLDERS | UNLAYERED_FOLDERS:
                continue
            for kind, name in read_includes(path):
                if kind == "<" and SYSTEM_HEADER.match(name):
                    self.fault(f"{self.rel(path)} includes <{name}>, which only platform/ includes")

    # Rule 2: logic needs no window.
    def logic_targets(self):
        for target, folder in sorted(self.commands.folder.items()):
            if folder not in UNLAYERED_FOLDERS and folder != "app" and target not in WINDOW_LIBRARIES:
                yield target

    def widget_chain(self, path, include_dirs, seen):
        """The include chain from path to a widget header, or None."""
        seen.add(path)
        for kind, name in read_includes(path):
            if kind == "<" and self.is_widget_header(name):
                return [f"<{name}>"]
            if kind == '"':
                if self.is_widget_header(name):
                    return [f'"{name}"']
                header = self.resolve(path, name, include_dirs)
                if header and header not in seen:
                    chain = self.widget_chain(header, include_dirs, seen)
                    if chain:
                        return [self.rel(header)] + chain
        return None

    def check_logic(self):
        for target in self.logic_targets():
            include_dirs = self.commands.include_dirs[target]
            for source in self.commands.sources[target]:
                chain = self.widget_chain(source, include_dirs, set())
                if chain:
                    self.fault(f"{self.rel(source)} of the logic library {target} includes the widget header "
                               f"{chain[-1]}" + (f" through {' -> '.join(chain[:-1])}" if len(chain) > 1 else ""))
            links = self.graph.path_to(target, {"Qt6::Widgets"})
            if links:
                self.fault(f"the logic library {target} links Qt6::Widgets: {' -> '.join(links)}")

    # Rule 3: the companion and the wake helper run without a display.
    def check_headless(self):
        headless = [t for t, folder in self.commands.folder.items() if folder in HEADLESS_FOLDERS]
        if "corvala-service" not in headless or "corvala-service" not in self.graph.targets:
            raise InputError("the link graph or the compile commands lack corvala-service")
        for target in sorted(headless):
            for banned in HEADLESS_BANNED:
                links = self.graph.path_to(target, {banned})
                if links:
                    self.fault(f"{target} of {self.commands.folder[target]}/ links {banned}: {' -> '.join(links)}")

    # Rule 4: app/ is the top; nothing reaches up into it.
    def check_app(self):
        for path in self.files:
            folder = self.folder_of(path)
            if folder in ("app", "tests"):
                continue
            for kind, name in read_includes(path):
                found = self.candidates(name) + self.generated_app_headers(name)
                if kind == '"' and found and all(self.folder_of(p) == "app" or p.startswith(self.build_dir)
                                                 for p in found):
                    self.fault(f"{self.rel(path)} includes {name}, a header of app/")
        app_targets = {t for t, folder in self.commands.folder.items() if folder == "app"}
        for target, folder in sorted(self.commands.folder.items()):
            if folder in ("app", "tests"):
                continue
            links = self.graph.path_to(target, app_targets)
            if links:
                self.fault(f"{target} of {folder}/ links {links[-1]}, made in app/: {' -> '.join(links)}")

    def generated_app_headers(self, name):
        """Headers the build writes for app/ (in its build folder), as the sources include them."""
        path = os.path.join(self.build_dir, "app", name)
        return [path] if os.path.isfile(path) else []

    def fault(self, text):
        self.faults.append(text)

    def run(self):
        stale = WINDOW_LIBRARIES - set(self.commands.sources)
        if stale:
            print("note: no such window library any more:", " ".join(sorted(stale)))
        self.check_platform()
        self.check_logic()
        self.check_headless()
        self.check_app()
        self.check_system_headers()
        return self.faults


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    try:
        faults = Checker(*sys.argv[1:]).run()
    except InputError as error:
        print(f"cannot check the layers: {error}", file=sys.stderr)
        return 2
    for text in faults:
        print(text)
    if faults:
        print(f"{len(faults)} layering fault(s)")
        return 1
    print("layers kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
