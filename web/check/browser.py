"""web-check, second and third part: the page in a real browser.

Headless Chromium, driven through chromedriver, opens the page as a web
server on 127.0.0.1 serves it, and the single-file page from a file:// URL:

- keyboard alone: Tab to each field, type, choose the blocks with the space
  bar and the arrow keys, Enter; the page's text must be the program's
  standard output byte for byte and its picture the program's SVG file;
- the address holds the state: opened again from it, the page shows the
  same;
- a wrong entry, a = 0 and a value beyond the range of a double each get a
  clear message in the page, and no JavaScript error;
- "Funktion hinzufügen" keeps functions: the picture of x², 2x² and 1/2x²
  is the program's file of `--ein-bild --svg=F` for the same three passes,
  from the page, from its link and after one of them is removed;
- no request leaves the page's own files: the server's log and the
  browser's network log name nothing else.

It also measures the time from opening the page to its first result, and
the time of a pass with the exact forms and the worked solution in the page
against the program's (figures only; web-check asserts no speed).

usage: /usr/bin/python3 web/check/browser.py PROGRAM WEB_DIR
"""

import functools
import http.server
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path
from urllib.parse import urlencode, urlparse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PROGRAM = Path(sys.argv[1]).resolve()
WEB_DIR = Path(sys.argv[2]).resolve()
PAGE_FILES = {"/parabel.html", "/parabel.js", "/parabel.wasm"}

passed = 0
failed = 0


def check(condition, what):
    global passed, failed
    if condition:
        passed += 1
    else:
        failed += 1
        print("FAIL", what)


def program(options, a, b, c):
    """The program's standard output, status and SVG file (None when it
    cannot draw one: then the note that says so is left out of the output,
    which the page says in words of its own)."""
    with tempfile.TemporaryDirectory() as folder:
        svg = Path(folder) / "bild.svg"
        run = subprocess.run([str(PROGRAM), *options, f"--svg={svg}", "--", a, b, c],
                             capture_output=True, check=False)
        out = run.stdout.decode()
        if svg.exists():
            return out, run.returncode, svg.read_text(encoding="utf-8")
        note = f"Bilddatei „{svg}“ nicht geschrieben: der Graph ist nicht darstellbar.\n"
        check(out.endswith(note), "the program notes a picture it cannot draw")
        return out.removesuffix(note), run.returncode, None


def one_picture(functions):
    """The program's file of `--ein-bild --svg=F` for the dialogue's passes
    of functions, [[a, b, c], …]: "n" after each pass but the last."""
    answers = ["n"] * (len(functions) - 1) + ["j"]
    dialogue = "".join("\n".join(f) + "\n" + answer + "\n" for f, answer in zip(functions, answers))
    with tempfile.TemporaryDirectory() as folder:
        svg = Path(folder) / "bild.svg"
        run = subprocess.run([str(PROGRAM), "--ein-bild", f"--svg={svg}"], input=dialogue.encode(),
                             capture_output=True, check=False)
        check(run.returncode == 0, f"--ein-bild for {functions}: status {run.returncode}")
        return svg.read_text(encoding="utf-8") if svg.exists() else None


class Server(http.server.ThreadingHTTPServer):
    """A static server of WEB_DIR that notes every path asked for."""

    def __init__(self):
        self.paths = []
        handler = functools.partial(LoggingHandler, directory=str(WEB_DIR))
        super().__init__(("127.0.0.1", 0), handler)


class LoggingHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def do_GET(self):
        self.server.paths.append(urlparse(self.path).path)
        super().do_GET()

    def log_message(self, *args):
        pass


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    # A closed network refuses Chromium's own connections: none are made.
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--window-size=1200,1000",
                     f"--user-data-dir={profile}"]:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def page_text(driver):
    """The texts of the result, joined: the program's standard output."""
    return driver.execute_script(
        "return [...document.querySelectorAll('#texte pre')].map((p) => p.textContent).join('')")


def page_picture(driver):
    """The SVG text behind the picture's blob: URL, or None when none is shown."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const image = document.getElementById('bild-svg');
        if (document.getElementById('bild-teil').hidden || image.hidden || !image.src) { done(null); return; }
        fetch(image.src).then((r) => r.text()).then(done, (e) => done('fetch failed: ' + e));
    """)


def wait_for(driver, condition, what):
    try:
        WebDriverWait(driver, 20, poll_frequency=0.01).until(lambda d: d.execute_script(condition))
        return True
    except Exception:  # noqa: BLE001 - a time-out is a failed check
        check(False, f"waiting for {what}")
        return False


def wait_for_result(driver):
    return wait_for(driver, "return document.querySelectorAll('#texte pre').length > 0 && "
                            "!document.getElementById('ergebnis').hidden", "a result")


def errors(driver):
    """JavaScript errors and refusals of the page's security policy."""
    return [entry["message"][:300] for entry in driver.get_log("browser")
            if entry["level"] == "SEVERE"]


def requests(driver):
    """Every URL the browser asked for since the last call."""
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


def compare_with_program(driver, options, entries, what, program_entries=None):
    out, status, svg = program(options, *(program_entries or entries))
    check(status == 0, f"{what}: the program's status {status}")
    if entries == ["1", "0", "-1e300"]:
        check(svg is None, f"{what}: the case of a picture the program cannot draw")
    check(page_text(driver) == out, f"{what}: the page's text is the program's output")
    if "bild=1" in driver.current_url:
        check(page_picture(driver) == svg, f"{what}: the page's picture is the program's SVG file")
        if svg is not None:
            # Shown at the size it prints at: the file's width in cm, 96 px an inch.
            centimetres = float(re.search(r'<svg [^>]*width="([0-9.]+)cm"', svg).group(1))
            shown = int(driver.find_element(By.ID, "bild-svg").get_attribute("width"))
            check(abs(shown - centimetres * 96 / 2.54) <= 1,
                  f"{what}: the picture is {shown} px wide for {centimetres} cm")
        if svg is None:
            shown = driver.execute_script("return !document.getElementById('kein-bild').hidden")
            check(shown, f"{what}: the page says that it cannot draw the picture")


def keyboard_pass(driver, base):
    """Everything by keyboard, from an empty address."""
    driver.get(base + "/parabel.html")
    wait_for(driver, "return !document.querySelector('button[type=submit]').disabled", "the module")
    keys = ActionChains(driver)
    # Tab from the page's start: a, b, c, the exact forms, the worked
    # solution, its formula (arrow right: abc), the picture, the button.
    keys.send_keys(Keys.TAB).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("2")
    keys.send_keys(Keys.TAB).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("3")
    keys.send_keys(Keys.TAB).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys("-1")
    keys.send_keys(Keys.TAB, Keys.SPACE, Keys.TAB, Keys.SPACE, Keys.TAB, Keys.ARROW_RIGHT,
                   Keys.TAB, Keys.SPACE, Keys.TAB, Keys.ENTER)
    keys.perform()
    if wait_for_result(driver):
        compare_with_program(driver, ["-x", "--rechenweg=abc"], ["2", "3", "-1"], "keyboard")
    query = urlparse(driver.current_url).query
    check(query == "a=2&b=3&c=-1&x=1&r=abc&bild=1", f"the address holds the state: {query}")
    # The same link opened anew shows the same.
    link = driver.find_element(By.ID, "link").get_attribute("href")
    driver.get(link)
    if wait_for_result(driver):
        compare_with_program(driver, ["-x", "--rechenweg=abc"], ["2", "3", "-1"], "shared link")


def kept_functions(driver, base):
    """x² and 2x² kept by keyboard, 1/2x² entered: one picture of all three."""
    driver.get(base + "/parabel.html")
    wait_for(driver, "return !document.getElementById('hinzufuegen').disabled", "the module")
    add = driver.find_element(By.ID, "hinzufuegen")
    check(add.accessible_name == "Funktion hinzufügen", f"the button's name: {add.accessible_name!r}")
    for a, last in [("1", False), ("2", False), ("1/2", True)]:
        for name, value in zip("abc", [a, "0", "0"]):
            field = driver.find_element(By.ID, name)
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(value)
        if last:
            driver.find_element(By.ID, "c").send_keys(Keys.ENTER)
        else:
            # Tab from c: the exact forms, the worked solution (its formula
            # is off with it), the picture, Berechnen, then the button.
            ActionChains(driver).send_keys(Keys.TAB * 5).perform()
            check(driver.switch_to.active_element == add, "Tab reaches the button after Berechnen")
            ActionChains(driver).send_keys(Keys.SPACE).perform()
            wait_for(driver, f"return document.querySelectorAll('#liste li').length === {a}",
                     f"the list to hold {a} functions")
    wait_for_result(driver)
    three = [["1", "0", "0"], ["2", "0", "0"], ["1/2", "0", "0"]]
    want = one_picture(three)
    check(want is not None and page_picture(driver) == want,
          "the page's picture of x², 2x², 1/2x² is the program's --ein-bild file")
    items = driver.execute_script("return [...document.querySelectorAll('#liste li')].map((e) => e.firstChild.textContent)")
    check(items == ["f₁: a = 1, b = 0, c = 0", "f₂: a = 2, b = 0, c = 0"], f"the list shows the kept ones: {items}")
    query = urlparse(driver.current_url).query
    check(query == "a=1%2F2&b=0&c=0&bild=1&f=1%3B0%3B0&f=2%3B0%3B0", f"the address holds the kept ones: {query}")
    # The link shows the same picture; removing f₂ leaves x² and 1/2x².
    driver.get(driver.find_element(By.ID, "link").get_attribute("href"))
    if wait_for_result(driver):
        check(page_picture(driver) == want, "the link's picture is the program's --ein-bild file")
        remove = driver.find_element(By.CSS_SELECTOR, "#liste li:nth-child(2) button")
        check(remove.accessible_name == "f₂ entfernen", f"the remove button's name: {remove.accessible_name!r}")
        remove.send_keys(Keys.ENTER)
        wait_for(driver, "return document.querySelectorAll('#liste li').length === 1", "the removal")
        check(page_picture(driver) == one_picture([three[0], three[2]]),
              "after the removal, the picture of x² and 1/2x² is the program's --ein-bild file")
    # A kept function that the program refuses is dropped with a note.
    driver.get(base + "/parabel.html?a=1&b=0&c=0&bild=1&f=0%3B1%3B1&f=3%3B0%3B0")
    if wait_for_result(driver):
        check(page_picture(driver) == one_picture([["3", "0", "0"], ["1", "0", "0"]]),
              "a refused kept function is left out of the picture")
        message = driver.find_element(By.ID, "status").text
        check("Nicht behalten" in message and "a = 0" in message, f"the refusal is noted: {message!r}")
    found = errors(driver)
    check(found == [], f"kept functions: no JavaScript error: {found}")


def address_passes(driver, base, page):
    """Cases opened from their address: the state in the URL."""
    cases = [
        ({"a": "1/2", "b": "-3", "c": "5/4", "r": "pq", "bild": "1"}, ["-r"], None),
        ({"a": "٣", "b": "３", "c": "-1e-20", "x": "1", "bild": "1"}, ["-x"], None),
        ({"a": "1,5", "b": "-2,25", "c": "0", "x": "1", "r": "pq"}, ["-x", "-r"], ["1.5", "-2.25", "0"]),
        ({"a": "123456789012345678901234567890", "b": "1", "c": "-1", "x": "1", "r": "abc"},
         ["-x", "--rechenweg=abc"], None),
        ({"a": "1", "b": "0", "c": "-1e300", "bild": "1"}, [], None),  # no picture drawn
    ]
    for query, options, program_entries in cases:
        driver.get(f"{base}/{page}?{urlencode(query)}")
        if not wait_for_result(driver):
            continue
        entries = [query["a"], query["b"], query["c"]]
        compare_with_program(driver, options, entries, f"{page}?{urlencode(query)}", program_entries)


def messages(driver, base, page):
    """A clear message in the page, and no JavaScript error."""
    cases = [
        ({"a": "1", "b": "abc", "c": "2"}, "b-fehler", "„abc“ ist keine Zahl"),
        ({"a": "0", "b": "1", "c": "2"}, "a-fehler", "a ungleich 0"),
        ({"a": "1", "b": "2", "c": ""}, "c-fehler", "Bitte eine Zahl eingeben"),
        ({"a": "1e400", "b": "1", "c": "2"}, "fehler", "übersteigt die größte Zahl"),
        ({"a": "1", "b": "0", "c": "-1e400"}, "fehler", "übersteigt die größte Zahl"),
    ]
    for query, element, text in cases:
        driver.get(f"{base}/{page}?{urlencode(query)}")
        shown = wait_for(driver, f"return !document.getElementById('{element}').hidden",
                         f"the message of {query}")
        if shown:
            message = driver.find_element(By.ID, element).text
            check(text in message, f"{query}: message {message!r} says {text!r}")
            if element != "fehler":
                field = driver.find_element(By.ID, element[0])
                check(field.get_attribute("aria-invalid") == "true", f"{query}: the field is marked")
        found = errors(driver)
        check(found == [], f"{query}: no JavaScript error: {found}")


def only_own_requests(urls, allowed, what):
    # chrome:// pages are the browser's own, served from its program files
    # (its start page loads them while the checks run): never the page's.
    strangers = [u for u in urls if not (u.startswith(("blob:", "data:", "chrome:")) or
                                         urlparse(u)._replace(query="").geturl() in allowed)]
    check(strangers == [], f"{what}: requests beyond the page's files: {strangers}")


def measure(driver, base):
    """Time to the first result, and a pass with -xr in the page and natively."""
    driver.get(f"{base}/parabel.html?a=2&b=3&c=-1")
    wait_for_result(driver)
    first = driver.execute_script(
        "return performance.getEntriesByName('parabel-ergebnis')[0].startTime")
    print(f"time to first result: {first:.0f} ms after the page was opened")
    entries = ["123456789/1000", "-987654321/77", "31415926535/7"]
    passes, rounds = 1000, 5
    # The first pass of a fresh module runs in the browser's baseline
    # compiler; the passes after a warm-up in its optimised code. The
    # machine's other work only ever adds time: the fastest round counts.
    first_ms, page_ms = driver.execute_async_script(f"""
        const done = arguments[arguments.length - 1];
        createParabel().then((instance) => {{
            const pass = createParabel.runner(instance);
            const bits = createParabel.blocks.exakt | createParabel.blocks.rechenwegPq;
            const entries = {json.dumps(entries)};
            let start = performance.now();
            pass(...entries, bits);
            const first = performance.now() - start;
            for (let i = 0; i < 3 * {passes}; ++i) pass(...entries, bits);
            let fastest = Infinity;
            for (let round = 0; round < {rounds}; ++round) {{
                start = performance.now();
                for (let i = 0; i < {passes}; ++i) pass(...entries, bits);
                fastest = Math.min(fastest, (performance.now() - start) / {passes});
            }}
            done([first, fastest]);
        }});
    """)
    dialogue = ("\n".join(entries) + "\nn\n") * (passes - 1) + "\n".join(entries) + "\nj\n"
    native_ms = float("inf")
    for _ in range(rounds):
        start = time.perf_counter()
        subprocess.run([str(PROGRAM), "-x", "-r"], input=dialogue.encode(), capture_output=True,
                       check=True)
        native_ms = min(native_ms, (time.perf_counter() - start) * 1000 / passes)
    print(f"a pass with -x -r of {' '.join(entries)}: page {page_ms * 1000:.0f} µs "
          f"({first_ms * 1000:.0f} µs the first), program {native_ms * 1000:.1f} µs a pass "
          f"of its dialogue: {page_ms / native_ms:.1f}×")


def main():
    server = Server()
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}"
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            driver.set_script_timeout(120)
            keyboard_pass(driver, base)
            kept_functions(driver, base)
            address_passes(driver, base, "parabel.html")
            messages(driver, base, "parabel.html")
            only_own_requests(requests(driver), {base + p for p in PAGE_FILES}, "served page")
            check(errors(driver) == [], "no JavaScript error on the served page")
            if os.environ.get("MEASURE", "1") == "1":
                measure(driver, base)
            requests(driver)

            # The single file, off a USB stick: from file://, with no server.
            offline = (WEB_DIR / "parabel-offline.html").as_uri()
            server_paths = len(server.paths)
            address_passes(driver, offline.rsplit("/", 1)[0], "parabel-offline.html")
            messages(driver, offline.rsplit("/", 1)[0], "parabel-offline.html")
            only_own_requests(requests(driver), {offline}, "single file")
            check(len(server.paths) == server_paths, "the single file asks the server nothing")
        finally:
            driver.quit()
            server.shutdown()
    strangers = sorted(set(server.paths) - PAGE_FILES)
    check(strangers == [], f"the server was asked for more than the page's files: {strangers}")
    print(f"page in Chromium: {passed} passed, {failed} failed")
    sys.exit(0 if failed == 0 else 1)


if __name__ == "__main__":
    main()
