"""Puts the page together from its template and the linked module.

usage: assemble.py TEMPLATE OBJ OUT

OUT/parabel.html loads OUT/parabel.js, which fetches OUT/parabel.wasm: for a
web server. OUT/parabel-offline.html holds the script and the module (base64)
itself, so that it runs from a file:// URL, off a USB stick. Each page's
Content-Security-Policy allows its own files and nothing else: no request
leaves the page's folder, and the one inline style and script run by their
hashes. blob: is the picture (and web-check reads it back); the single
file's loader reads its module from a data: URL.
"""

import base64
import hashlib
import shutil
import sys
from pathlib import Path


def digest(text: str) -> str:
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def page(template: str, script_tag: str, script_src: str, connect_src: str) -> str:
    style = template.split("<style>", 1)[1].split("</style>", 1)[0]
    csp = "; ".join([
        "default-src 'none'",
        f"script-src {script_src} 'wasm-unsafe-eval'",
        f"style-src {digest(style)}",
        "img-src blob: data:",
        f"connect-src {connect_src}",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    return template.replace("@CSP@", csp).replace("@SCRIPT@", script_tag)


def main() -> None:
    template_path, obj, out = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    template = template_path.read_text(encoding="utf-8")
    out.mkdir(parents=True, exist_ok=True)

    shutil.copyfile(obj / "parabel.js", out / "parabel.js")
    shutil.copyfile(obj / "parabel.wasm", out / "parabel.wasm")
    (out / "parabel.html").write_text(
        page(template, '<script src="parabel.js"></script>', "'self'", "'self' blob:"),
        encoding="utf-8")

    script = (obj / "parabel-single.js").read_text(encoding="utf-8")
    if "</script" in script.lower():
        sys.exit("assemble.py: the script holds </script and cannot stand inline")
    (out / "parabel-offline.html").write_text(
        page(template, "<script>" + script + "</script>", digest(script), "data: blob:"),
        encoding="utf-8")


if __name__ == "__main__":
    main()
