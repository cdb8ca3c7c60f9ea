#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a higher layer, or when a front end (ui, app, cli, tools)
includes an engine header other than a plain value type: the front ends reach the engines through the service.

Usage: check-layers.py [SRC_DIR]      check the tree (default: the src/ beside this script)
       check-layers.py --self-test    plant a back-arrow in a copy of src/ and show that the check fails
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

# Which folder may include which; a folder always includes itself. Keep README.md's layout table in step.
BASE = {"base"}
DATA = BASE | {"data"}
ENGINES = DATA | {"theory", "stats", "history", "evidence", "payout", "import", "wheel"}
SERVICE = ENGINES | {"service"}
PLATFORM = SERVICE | {"platform"}
PLATFORM_GUI = PLATFORM | {"platform/gui"}
UI = PLATFORM_GUI | {"ui"}
ALLOWED = {
    "base": BASE,
    "data": DATA,
    "theory": DATA,
    "stats": DATA | {"theory"},
    "history": DATA | {"theory"},
    "import": DATA,
    "wheel": DATA | {"theory"},
    "evidence": DATA | {"theory", "stats", "history"},
    "payout": DATA | {"theory", "stats", "history", "evidence"},
    "service": SERVICE,
    "platform": PLATFORM,
    "platform/gui": PLATFORM_GUI,
    "ui": UI,
    "app": UI | {"app"},
    "cli": PLATFORM | {"cli"},
    "tools": UI | {"app", "tools"},
}

# The front ends render what the service composes. Of the engines (data and the folders above it, below the
# service) they may include only these headers of plain value types, and any "*Types.h" beside an engine.
FRONT_ENDS = {"ui", "app", "cli", "tools"}
ENGINE_FOLDERS = {"data", "theory", "stats", "history", "evidence", "payout", "import", "wheel"}
VALUE_HEADERS = {
    "data/GameSpec.h",
    "data/DrawRecord.h",
    "data/Format.h",
    "theory/Ticket.h",
    "theory/PredictionBatch.h",
    "theory/PredictionKind.h",
    "history/HistoryEntry.h",
    "import/ImportHost.h",  # the interface a front end implements to talk to the user during an import
}


def is_value_header(include):
    return include in VALUE_HEADERS or include.endswith("Types.h")


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(relative):
    """The layer of a path relative to src/ ("platform/gui/X.h" -> "platform/gui"), None outside any."""
    parts = pathlib.PurePosixPath(relative).parts
    if len(parts) < 2:
        return None
    if len(parts) >= 3 and "/".join(parts[:2]) in ALLOWED:
        return "/".join(parts[:2])
    return parts[0] if parts[0] in ALLOWED else None


def violations(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        source = layer_of(relative)
        if source is None:
            found.append(f"{relative}: folder is in no layer (add it to the table)")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = layer_of(match.group(1))
            if target is not None and target != source and target not in ALLOWED[source]:
                found.append(f"{relative}:{number}: {source} may not include {match.group(1)} ({target})")
            elif source in FRONT_ENDS and target in ENGINE_FOLDERS and not is_value_header(match.group(1)):
                found.append(f"{relative}:{number}: front end {source} may not include the engine header "
                             f"{match.group(1)} (go through service/)")
    return found


def check(src):
    found = violations(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) point up a layer or past the service", file=sys.stderr)
        return 1
    return 0


# Each planted include, in a copy of src/, must make the check fail with a finding for that file and header.
PLANTS = [
    ("data/GameSpec.h", "ui/TabPage.h"),  # an arrow pointing up
    ("ui/TabPage.cpp", "stats/PairStats.h"),  # a window past the service into an engine
    ("cli/Cli.cpp", "payout/ValueSearch.h"),  # the command-line tool past the service into an engine
]


def self_test(src):
    failures = 0
    for file, header in PLANTS:
        with tempfile.TemporaryDirectory() as temp:
            copy = pathlib.Path(temp) / "src"
            shutil.copytree(src, copy)
            before = set(violations(copy))
            target = copy / file
            target.write_text(target.read_text(encoding="utf-8") + f'#include "{header}"  // planted\n',
                              encoding="utf-8")
            run = subprocess.run([sys.executable, __file__, str(copy)], capture_output=True, text=True)
            added = set(run.stdout.splitlines()) - before
        if run.returncode == 1 and any(line.startswith(file) and header in line for line in added):
            print(f"self-test: the planted {file} -> {header} was caught: {sorted(added)[0]}")
        else:
            print(f"self-test FAILED for {file} -> {header}: exit {run.returncode}, new findings {sorted(added)}",
                  file=sys.stderr)
            failures += 1
    return 1 if failures else 0


def main(argv):
    here = pathlib.Path(__file__).resolve().parent.parent / "src"
    if argv[1:2] == ["--self-test"]:
        return self_test(pathlib.Path(argv[2]) if len(argv) > 2 else here)
    return check(pathlib.Path(argv[1]) if len(argv) > 1 else here)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
