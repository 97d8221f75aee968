#!/usr/bin/env python3
"""Makes the page's folder from emscripten's output: the page with this build's download sizes
written in (for its loading picture), the manifest and the icons, the offline worker with every
file's digest and a cache named after them, and a gzip and (where Debian's brotli is installed)
a brotli copy of every file for a server to send as they stand.

Usage: finish_site.py LINKED_DIR ICONS_DIR WEB_SOURCE_DIR SITE_DIR
"""
import gzip
import hashlib
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

PAGE_FILES = ["index.html", "index.js", "index.wasm", "index.data"]
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "favicon.png"]


def write_if_changed(path: Path, data: bytes) -> None:
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main() -> int:
    linked, icons, source, site = (Path(a) for a in sys.argv[1:5])
    site.mkdir(parents=True, exist_ok=True)
    files = {}
    for name in PAGE_FILES:
        files[name] = (linked / name).read_bytes()
    for name in ICONS:
        files[name] = (icons / name).read_bytes()
    files["manifest.webmanifest"] = (source / "manifest.webmanifest").read_bytes()
    files["paint_worker.js"] = (source / "paint_worker.js").read_bytes()

    sizes = {"index.wasm": len(files["index.wasm"]), "index.data": len(files["index.data"])}
    filled = b"var sizes = " + json.dumps(sizes).encode() + b";"
    page, count = re.subn(rb"var sizes = \{[^}]*\};", filled, files["index.html"])
    if count != 1:
        print("finish_site.py: the page's shell has no sizes line to fill", file=sys.stderr)
        return 1
    files["index.html"] = page

    digests = {name: hashlib.sha256(data).hexdigest() for name, data in sorted(files.items())}
    build = hashlib.sha256(json.dumps(digests, sort_keys=True).encode()).hexdigest()[:16]
    worker = (source / "sw.js").read_text()
    worker = worker.replace("@BUILD@", build).replace("@FILES@", json.dumps(digests, indent=2))
    files["sw.js"] = worker.encode()

    for stale in site.iterdir():
        base = stale.name[:-3] if stale.name.endswith((".gz", ".br")) else stale.name
        if stale.is_file() and base not in files:
            stale.unlink()
    brotli = shutil.which("brotli")
    for name, data in files.items():
        target = site / name
        write_if_changed(target, data)
        write_if_changed(site / (name + ".gz"), gzip.compress(data, compresslevel=9, mtime=0))
        if brotli:
            squeezed = subprocess.run([brotli, "-c", "-q", "11", str(target)], check=True,
                                      stdout=subprocess.PIPE).stdout
            write_if_changed(site / (name + ".br"), squeezed)
    return 0


if __name__ == "__main__":
    sys.exit(main())
