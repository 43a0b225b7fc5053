#!/usr/bin/env python3
"""Names a build of the browser page by its content and writes the two files that carry the name.

    stamp.py PAGE_DIR INDEX_TEMPLATE SW_TEMPLATE FILE...

FILE... are the page's files in PAGE_DIR besides index.html and sw.js. The build's name is a
hash of their contents and of the index.html template, so any change to the page gives a new
name. index.html gets the name and the sizes of the files it fetches itself (its loader knows a
download is complete by its size); sw.js gets the name for its cache and every file it keeps
with its SHA-256, which it checks before it keeps a file, so a cache never holds files of two
builds. It keeps every file but the PNG icons: the page never shows them, and a browser that
installs the game fetches the one it needs itself, so a first visit does not download them all.
"""
import base64
import hashlib
import json
import os
import sys

# The files index.html's loader fetches, whose sizes it is told.
LOADED = ("keno.js", "keno.wasm", "keno.data")
# The files the service worker leaves to the network.
NOT_KEPT = (".png",)


def digest(data):
    return base64.b64encode(hashlib.sha256(data).digest()).decode("ascii")


def write(path, text):
    with open(path + ".tmp", "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(path + ".tmp", path)


def main(page_dir, index_template, sw_template, names):
    contents = {}
    for name in names:
        with open(os.path.join(page_dir, name), "rb") as source:
            contents[name] = source.read()
    with open(index_template, encoding="utf-8") as source:
        index = source.read()
    build = hashlib.sha256()
    for name in sorted(contents):
        build.update(f"{name}\0{len(contents[name])}\0".encode())
        build.update(contents[name])
    build.update(index.encode())
    build_id = build.hexdigest()[:16]

    sizes = {name: len(contents[name]) for name in LOADED if name in contents}
    index = index.replace("@KENO_BUILD@", build_id).replace("@KENO_SIZES@", json.dumps(sizes))
    write(os.path.join(page_dir, "index.html"), index)
    contents["index.html"] = index.encode()

    files = {name: digest(contents[name]) for name in sorted(contents) if not name.endswith(NOT_KEPT)}
    with open(sw_template, encoding="utf-8") as source:
        sw = source.read()
    sw = sw.replace("@KENO_BUILD@", build_id).replace("@KENO_FILES@", json.dumps(files, indent=2))
    write(os.path.join(page_dir, "sw.js"), sw)
    print(build_id)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
