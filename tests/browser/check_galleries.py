#!/usr/bin/env python3
"""Opens built galleries in headless Chromium and checks them as a visitor would meet them.

Each gallery that browser_gallery_builder made (see its manifest.json) is served from 127.0.0.1 on a
free port and crawled from its first page: every link (anchors, the page cells and menu cells that
call NewPageSelect, the page list's entries, the style sheet) must answer 200 and every picture
(<img>, background pictures, the slide show's pictures) must load. The hover scripts are run on every
cell that has them, the page cells and the page list are used, and the slide show must advance after
its interval, hold while paused and step by its buttons. Any error in the browser's console fails the
case, as does any request the server could not answer.

  check_galleries.py --builder EXE [--galleries DIR]   build the galleries, then check them
  check_galleries.py --galleries DIR                   check galleries built before

Without --galleries the galleries go to a temporary folder that is removed afterwards.
"""
import argparse
import concurrent.futures
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# Faults of the built pages that are known and not yet mended: (case name, or None for every case;
# pattern of the failure text; why). A matching failure is reported but does not fail the run; a
# known fault that no longer shows fails it, so the entry goes once the pages are mended.
KNOWN_FAULTS = []


class GalleryServer:
    """Python's HTTP server on 127.0.0.1 and a free port, in a thread; remembers every answer."""

    def __init__(self, folder):
        self.answers = []
        lock = threading.Lock()
        answers = self.answers

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_request(self, code="-", size="-"):
                with lock:
                    answers.append((urllib.parse.urlsplit(self.path).path, int(code)))

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.base = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for arg in (
        "--headless=new",
        "--no-sandbox",  # the tests run as root
        "--user-data-dir=" + profile,
        "--disable-gpu",
        "--disable-dev-shm-usage",
        "--window-size=1024,800",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-extensions",
        "--no-proxy-server",
        # Nothing leaves the machine: every other host is unknown, so the credit footer's address
        # fails at once.
        "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
    ):
        options.add_argument(arg)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER), options=options)
    driver.set_page_load_timeout(30)
    driver.set_script_timeout(15)
    return driver


# Everything the checks need from a page, in one round trip.
COLLECT_JS = r"""
const abs = u => new URL(u, document.baseURI).href;
const out = {links: [], scriptLinks: [], otherScripts: [], images: [], backgrounds: [], sheets: [],
             thumbs: [], title: null, captions: [], menu: [], centring: null};
for (const a of document.querySelectorAll('a[href]')) out.links.push(abs(a.getAttribute('href')));
for (const l of document.querySelectorAll('link[href]')) out.links.push(abs(l.getAttribute('href')));
for (const el of document.querySelectorAll('[onclick]')) {
  const code = el.getAttribute('onclick');
  const m = /^NewPageSelect\('([^']*)'\)$/.exec(code);
  if (m) out.scriptLinks.push(abs(m[1])); else out.otherScripts.push(code);
}
for (const o of document.querySelectorAll('select option')) out.scriptLinks.push(abs(o.value));
for (const img of document.images)
  out.images.push([img.getAttribute('src'), img.src, img.complete, img.naturalWidth]);
for (const el of document.querySelectorAll('*')) {
  const bg = getComputedStyle(el).backgroundImage;
  for (const m of bg.matchAll(/url\("?([^")]*)"?\)/g)) out.backgrounds.push(m[1]);
}
for (const s of document.styleSheets) {
  let rules = -1;
  try { rules = s.cssRules.length; } catch (e) {}
  out.sheets.push([s.href, rules]);
}
for (const a of document.querySelectorAll('a[href]')) {
  const img = a.querySelector('img');
  if (img && /\/thumbs\//.test(img.src))
    out.thumbs.push([a.href, img.src, a.closest('td').textContent.trim(), getComputedStyle(img).borderTopWidth]);
}
out.iconLinks = [];
for (const a of document.querySelectorAll('a[href]')) {
  const img = a.querySelector('img');
  if (img && /\/images\//.test(img.src)) out.iconLinks.push([img.src.replace(/.*\//, ''), a.href]);
}
const title = document.querySelector('td.header3');
if (title) out.title = title.textContent.trim();
const picture = [...document.images].find(i => /\/pictures\//.test(i.src));
for (const c of document.querySelectorAll('td.header2t')) {
  if (c.id === 'pictext') continue;
  const above = picture ? !!(c.compareDocumentPosition(picture) & Node.DOCUMENT_POSITION_FOLLOWING) : null;
  out.captions.push([c.textContent.trim(), above]);
}
for (const m of document.querySelectorAll('td[id=dia], td[id=stat]')) out.menu.push(m.id);
const table = document.querySelector('body table');
if (table) {
  const r = table.getBoundingClientRect();
  out.centring = [r.left, document.documentElement.clientWidth - r.right];
}
out.picture = picture ? picture.src : null;
return out;
"""

# Runs every hover script of the page: what each cell's colour is over and after.
HOVER_JS = r"""
const out = [];
for (const el of document.querySelectorAll('[onmouseover]')) {
  el.dispatchEvent(new MouseEvent('mouseover', {bubbles: true}));
  const over = (el.getAttribute('bgcolor') || '').toLowerCase();
  el.dispatchEvent(new MouseEvent('mouseout', {bubbles: true}));
  const after = (el.getAttribute('bgcolor') || '').toLowerCase();
  out.push([el.id, over, after]);
}
return out;
"""

# Loads pictures by address; the natural width of each (0: it did not load).
LOAD_JS = r"""
const done = arguments[arguments.length - 1];
Promise.all(arguments[0].map(u => new Promise(r => {
  const i = new Image();
  i.onload = () => r([u, i.naturalWidth]);
  i.onerror = () => r([u, 0]);
  i.src = u;
}))).then(done);
"""


class Report:
    """The failures of every case; cases may be checked side by side."""

    def __init__(self):
        self.lock = threading.Lock()
        self.failures = []  # (case, text)
        self.expected = []  # (case, text, why)
        self.cases = {}  # case -> its failure texts so far

    def fail(self, case, text):
        with self.lock:
            self.cases.setdefault(case, []).append(text)

    def close_case(self, case):
        """Sorts the case's failures into known faults and new ones; the new ones."""
        with self.lock:
            texts = self.cases.get(case, [])
            known = [k for k in KNOWN_FAULTS if k[0] in (None, case)]
            new = []
            for text in texts:
                match = next((k for k in known if re.search(k[1], text)), None)
                if match:
                    self.expected.append((case, text, match[2]))
                else:
                    new.append(text)
            for k in known:
                if not any(re.search(k[1], t) for t in texts):
                    new.append("known fault no longer shows (%s): %s" % (k[1], k[2]))
            self.failures += [(case, t) for t in new]
            return new


class CaseCheck:
    """The checks of one gallery, served by its own server, in one browser."""

    def __init__(self, driver, report, case, server):
        self.driver = driver
        self.report = report
        self.case = case
        self.name = case["name"]
        self.server = server
        self.base = server.base
        self.statuses = {}
        self.visited = set()
        self.opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))

    # -- helpers ---------------------------------------------------------------------------------

    def fail(self, where, text):
        self.report.fail(self.name, "%s: %s" % (self.short(where), text))

    def check(self, ok, where, text):
        if not ok:
            self.fail(where, text)
        return ok

    def short(self, url):
        return url[len(self.base):] if url.startswith(self.base) else url

    def local(self, url):
        return url.startswith(self.base)

    def status(self, url):
        if url not in self.statuses:
            try:
                with self.opener.open(url, timeout=10) as answer:
                    answer.read()
                    self.statuses[url] = answer.status
            except urllib.error.HTTPError as e:
                self.statuses[url] = e.code
            except OSError as e:
                self.statuses[url] = str(e)
        return self.statuses[url]

    def console_errors(self, where):
        """Fails on every error the console got since the last look, bar addresses off this machine."""
        for entry in self.driver.get_log("browser"):
            if entry["level"] != "SEVERE":
                continue
            message = entry["message"]
            source = message.split(" ", 1)[0]
            if "Failed to load resource" in message and (
                    source == self.base + "favicon.ico" or (re.match(r"https?://", source) and not self.local(source))):
                # The browser asks for an icon of its own, which galleries do not have; and nothing off
                # this machine is reached.
                continue
            self.fail(where, "console error: " + message)

    def open(self, url):
        self.driver.get(url)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return document.readyState") == "complete")

    def load_pictures(self, urls):
        return self.driver.execute_async_script(LOAD_JS, urls) if urls else []

    # -- the crawl -------------------------------------------------------------------------------

    def page_kind(self, url):
        path = urllib.parse.urlsplit(url).path
        if re.fullmatch(r"/index(\d\d)?\.htm", path):
            return "index"
        if re.fullmatch(r"/pages/page_\d{4}\.htm", path):
            return "photo"
        if path == "/diashow.htm":
            return "slideshow"
        return "other"

    def expected_pages(self):
        c = self.case
        pages = set()
        for p in range(1, c["indexPages"] + 1):
            pages.add(self.index_page(p))
        for n in range(1, c["pictures"] + 1):
            pages.add(self.base + "pages/page_%04d.htm" % n)
        if c["slideShow"]:
            pages.add(self.base + "diashow.htm")
        return pages

    def crawl(self):
        c = self.case
        first = "index.htm" if c["indexStyle"] else "pages/page_0001.htm"
        queue = [self.base + first]
        # Without index pages nothing links the slide show: its owner links it from pages of their own.
        if c["slideShow"] and not c["indexStyle"]:
            queue.append(self.base + "diashow.htm")
        seen = set(queue)
        while queue:
            url = queue.pop(0)
            for target in self.check_page(url):
                if target not in seen:
                    seen.add(target)
                    queue.append(target)
        expected = self.expected_pages()
        for missing in sorted(expected - self.visited):
            self.fail(missing, "page not reached by any link")
        for extra in sorted(self.visited - expected):
            self.fail(extra, "page reached that the gallery should not have")

    def check_page(self, url):
        """Checks one page; the pages of this gallery that it links."""
        self.open(url)
        self.visited.add(url)
        info = self.driver.execute_script(COLLECT_JS)
        pages = []

        for target in info["links"] + info["scriptLinks"]:
            target = target.split("#", 1)[0]
            if target.startswith("javascript:"):
                self.check(self.page_kind(url) == "slideshow", url, "script link outside the slide show: " + target)
                continue
            if not self.local(target):
                self.check(re.match(r"https?://", target), url, "link to no web address: " + target)
                continue
            code = self.status(target)
            if self.check(code == 200, url, "broken link %s (%s)" % (self.short(target), code)):
                if target.endswith(".htm"):
                    pages.append(target)
        for code in info["otherScripts"]:
            self.fail(url, "click script that the test does not know: " + code)

        for raw, src, complete, width in info["images"]:
            if not self.local(src):
                continue
            self.check(complete and width > 0, url, "picture not shown: %s" % raw)
        for src, width in self.load_pictures([u for u in info["backgrounds"] if self.local(u)]):
            self.check(width > 0, url, "background picture not shown: " + self.short(src))
        self.check(len(info["sheets"]) == 1 and info["sheets"][0][1] > 0, url,
                   "style sheet not applied: %s" % info["sheets"])

        hovered = self.check_hover(url)
        kind = self.page_kind(url)
        self.check_frame(url, info)
        if kind == "index":
            self.check_index_page(url, info, hovered)
        elif kind == "photo":
            self.check_photo_page(url, info, hovered)
        elif kind == "slideshow":
            self.check_icon_links(url, info, {"index": self.index_page(1) if self.case["indexStyle"] else None})
        self.console_errors(url)
        return pages

    def check_hover(self, url):
        """Runs every hover script of the page; the ids of the cells that have one."""
        colours = self.case["colours"]
        cells = self.driver.execute_script(HOVER_JS)
        for cell, over, after in cells:
            self.check(over == colours["hover"], url, "cell %s over: colour %r, not the hover colour" % (cell, over))
            self.check(after == colours["back"], url, "cell %s after: colour %r, not the background" % (cell, after))
        return {cell for cell, _, _ in cells}

    def check_frame(self, url, info):
        """What every page shares: title, credit footer, background picture, centring."""
        c = self.case
        if c["showTitle"]:
            self.check(info["title"] == c["title"], url, "title %r" % info["title"])
        else:
            self.check(info["title"] is None, url, "title shown: %r" % info["title"])
        credit = [link for link in info["links"] if re.match(r"https?://", link) and not self.local(link)]
        self.check(bool(credit) == c["footer"], url, "credit links %s" % credit)
        # The credit icon is the gallery's own (every local picture must load, checked above).
        icons = [raw for raw, src, _, _ in info["images"] if src.endswith("/images/ryxIcon16.gif") and self.local(src)]
        self.check(len(icons) == (1 if c["footer"] else 0), url, "credit icons %s" % icons)
        back = [b for b in info["backgrounds"] if b.endswith("/images/backpic.jpg")]
        self.check(bool(back) == c["background"], url, "background pictures %s" % info["backgrounds"])
        if info["centring"] is None:
            self.fail(url, "no table")
            return
        left, right = info["centring"]
        if c["centred"]:
            self.check(abs(left - right) <= 2, url, "not centred: %.0f px left, %.0f px right" % (left, right))
        else:
            self.check(left <= 1, url, "not at the left edge: %.0f px" % left)

    def index_page(self, p):
        return self.base + ("index.htm" if p == 1 else "index%02d.htm" % p)

    def check_icon_links(self, url, info, wanted):
        """The icons that are links, and where they lead: wanted maps an icon to its page or None."""
        for icon, target in wanted.items():
            links = [href for name, href in info["iconLinks"] if name == self.case["icons"][icon]]
            self.check(links == ([target] if target else []), url, "%s icon leads to %s, wanted %s" %
                       (icon, [self.short(h) for h in links], self.short(target) if target else "no link"))

    def check_index_page(self, url, info, hovered):
        c = self.case
        path = urllib.parse.urlsplit(url).path
        number = int(re.fullmatch(r"/index(\d\d)?\.htm", path).group(1) or 1)
        per_page = c["perPage"]
        first = (number - 1) * per_page + 1
        last = min(number * per_page, c["pictures"])
        # Each thumbnail links its photo page, with its number below it and its border as the gallery says.
        want = [[self.base + "pages/page_%04d.htm" % n, self.base + "thumbs/th_pic%04d.jpg" % n,
                 str(n) if c["picNrs"] else "", "1px" if c["picBorder"] else "0px"] for n in range(first, last + 1)]
        self.check(info["thumbs"] == want, url, "thumbnails %s, wanted pictures %d to %d" %
                   ([[self.short(a), self.short(t), nr, border] for a, t, nr, border in info["thumbs"]], first, last))
        self.check(("dia" in info["menu"]) == c["slideShow"], url, "menu cells %s" % info["menu"])
        if c["indexStyle"] in (2, 3):
            pages = c["indexPages"]
            self.check_icon_links(url, info, {"previous": self.index_page(number - 1) if number > 1 else None,
                                              "next": self.index_page(number + 1) if number < pages else None})
        cells = {"%04d" % n for n in range(first, last + 1)}
        if c["slideShow"]:
            cells.add("dia")
        self.check(cells <= hovered, url, "cells without their hover script: %s" % sorted(cells - hovered))

    def check_photo_page(self, url, info, hovered):
        c = self.case
        n = int(re.search(r"page_(\d{4})\.htm$", url).group(1))
        self.check(info["picture"] == self.base + "pictures/pic%04d.jpg" % n, url, "picture %s" % info["picture"])
        # Index icon to the index page that holds the picture; previous and next photo pages.
        photo = lambda j: self.base + "pages/page_%04d.htm" % j
        self.check_icon_links(url, info, {
            "index": self.index_page((n - 1) // c["perPage"] + 1) if c["indexStyle"] else None,
            "previous": photo(n - 1) if n > 1 else None,
            "next": photo(n + 1) if n < c["pictures"] else None})
        caption = c["captions"].get(str(n))
        if caption is None:
            self.check(info["captions"] == [], url, "caption %s on a picture without one" % info["captions"])
        else:
            self.check(info["captions"] == [[caption, c["captionAbove"]]], url,
                       "caption %s, wanted %r %s the picture" %
                       (info["captions"], caption, "above" if c["captionAbove"] else "below"))
        # The film strip: the picture's own thumbnail and up to three either side.
        strip = [self.base + "thumbs/th_pic%04d.jpg" % j for j in range(max(1, n - 3), min(c["pictures"], n + 3) + 1)]
        shown = [src for _, src, _, _ in info["images"] if "/thumbs/" in src]
        self.check(shown == strip, url, "film strip %s" % [self.short(s) for s in shown])
        # Cells 01 to 07, the picture's own (04) in the middle; its neighbours light up.
        cells = {"%02d" % (j - n + 4) for j in range(max(1, n - 3), min(c["pictures"], n + 3) + 1) if j != n}
        self.check(hovered == cells, url, "cells with a hover script: %s, wanted %s" % (sorted(hovered), sorted(cells)))

    # -- scripts that change the page ------------------------------------------------------------

    def watch_errors(self):
        """Counts the script errors of the page from now on, so a wait can end at the first."""
        self.driver.execute_script(
            "window.scriptErrors = 0; window.addEventListener('error', () => window.scriptErrors++);")

    def wait_for_url(self, url, seconds=5):
        """Whether the browser arrives at url; gives up early on a script error of the page it leaves."""
        try:
            WebDriverWait(self.driver, seconds, ignored_exceptions=(WebDriverException,)).until(
                lambda d: d.current_url == url or d.execute_script("return window.scriptErrors || 0") > 0)
        except TimeoutException:
            pass
        return self.driver.current_url == url

    def check_page_choice(self):
        """The page cells (numbers, icons) or the page list (select) open the page chosen."""
        c = self.case
        if c["indexPages"] < 2:
            return
        start = self.base + "index.htm"
        second = self.base + "index02.htm"
        last = self.base + "index%02d.htm" % c["indexPages"]
        self.open(start)
        self.watch_errors()
        if c["indexStyle"] == 3:
            Select(self.driver.find_element(By.NAME, "NAV1")).select_by_value("index02.htm")
            self.check(self.wait_for_url(second), start, "choosing page 2 in the page list left the page at %s" %
                       self.short(self.driver.current_url))
            self.console_errors(start + " (page list)")
            self.open(start)
            self.watch_errors()
            Select(self.driver.find_element(By.NAME, "NAV1")).select_by_index(c["indexPages"] - 1)
            self.check(self.wait_for_url(last), start, "choosing the last page in the page list left the page at %s"
                       % self.short(self.driver.current_url))
            self.console_errors(start + " (page list)")
        else:
            self.driver.find_element(By.ID, "t02").click()
            self.check(self.wait_for_url(second), start, "the cell of page 2 left the page at %s" %
                       self.short(self.driver.current_url))
            self.console_errors(start + " (page cell)")
        if c["slideShow"]:
            self.open(start)
            self.watch_errors()
            self.driver.find_element(By.ID, "dia").click()
            self.check(self.wait_for_url(self.base + "diashow.htm"), start,
                       "the slide show cell left the page at %s" % self.short(self.driver.current_url))
            self.console_errors(start + " (slide show cell)")

    def shown(self):
        """What the slide show shows once its picture has loaded (or failed to): the picture's address,
        whether it loaded, the text above it and the controller's picture."""
        state = ("const a = document.getElementById('animation'), t = document.getElementById('pictext');"
                 "return [a.src, a.complete && a.naturalWidth > 0, t.textContent.trim(),"
                 " document.images.namedItem('ctlstartstop').src, a.complete];")
        try:
            WebDriverWait(self.driver, 5, poll_frequency=0.05).until(lambda d: d.execute_script(state)[4])
        except TimeoutException:
            pass
        return self.driver.execute_script(state)[:4]

    def picture_url(self, n):
        return self.base + "pictures/pic%04d.jpg" % n

    def shown_number(self):
        """The number of the picture shown, from its address (0: none of the gallery's)."""
        m = re.fullmatch(re.escape(self.base) + r"pictures/pic(\d{4})\.jpg", self.shown()[0])
        return int(m.group(1)) if m else 0

    def check_shows(self, where, n, running, how):
        """The slide show shows picture n, loaded and numbered, and its controller says whether it runs.
        A step's timer may take a moment to show its picture, so the check waits a little for it."""
        icon = self.case["icons"]["pause" if running else "start"]
        wanted = [self.picture_url(n), True, "%s %d" % (self.case["pictureWord"], n), self.base + "images/" + icon]
        try:
            WebDriverWait(self.driver, 3, poll_frequency=0.05).until(lambda d: self.shown() == wanted)
        except TimeoutException:
            pass
        src, loaded, text, control = self.shown()
        return self.check([src, loaded, text, control] == wanted, where,
                          "%s: shows %s (loaded %s, text %r, control %s); wanted picture %d, %s" % (
                              how, self.short(src), loaded, text, self.short(control), n,
                              "running" if running else "paused"))

    def click_control(self, name):
        self.driver.find_element(By.CSS_SELECTOR, "img[name=%s]" % name).click()

    def wait_for_change(self, n, seconds):
        """Waits until the show leaves picture n; the seconds waited."""
        started = time.monotonic()
        try:
            WebDriverWait(self.driver, seconds, poll_frequency=0.1).until(lambda d: self.shown_number() != n)
        except TimeoutException:
            pass
        return time.monotonic() - started

    def check_slide_show(self):
        c = self.case
        url = self.base + "diashow.htm"
        interval = c["interval"]
        count = c["pictures"]
        following = lambda n: n % count + 1
        preceding = lambda n: (n - 2) % count + 1
        self.open(url)
        opened = time.monotonic()
        self.check_shows(url, 1, True, "on opening")

        listed = self.driver.execute_script("return aPic.map(p => new URL(p, document.baseURI).href);")
        self.check(listed == [self.picture_url(n) for n in range(1, count + 1)], url,
                   "pictures of the show: %s" % [self.short(u) for u in listed])
        for src, width in self.load_pictures(listed):
            self.check(width > 0, url, "picture of the show not shown: " + self.short(src))
        # The start and pause pictures, loaded ahead when the page opened.
        preloaded = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "Promise.all((document.picArr || []).map(i => i.complete ? null : new Promise(r => {"
            "  i.onload = i.onerror = r; }))).then(() => done("
            "  (document.picArr || []).map(i => [i.src, i.naturalWidth])));")
        icons = c["icons"]
        self.check(sorted(src for src, _ in preloaded) ==
                   sorted(self.base + "images/" + icons[k] for k in ("start", "pause")), url,
                   "controller pictures loaded ahead: %s" % preloaded)
        for src, width in preloaded:
            self.check(width > 0, url, "controller picture not shown: " + self.short(src))

        # It advances once its interval is over, not before.
        self.wait_for_change(1, interval + 12)
        waited = time.monotonic() - opened
        if self.check_shows(url, 2, True, "after the interval"):
            self.check(waited >= interval - 1, url, "advanced after %.1f s, its interval is %d s" % (waited, interval))

        # Paused it holds its picture past the interval.
        self.click_control("ctlstartstop")
        paused = self.shown_number()
        self.check_shows(url, paused, False, "on pause")
        time.sleep(interval + 1.5)
        self.check_shows(url, paused, False, "paused past the interval")

        # The buttons step by hand and leave the show paused; first starts it again, and stepping
        # goes round both ends.
        self.click_control("ctlgonext")
        self.check_shows(url, following(paused), False, "next")
        self.click_control("ctlgoprev")
        self.check_shows(url, paused, False, "previous")
        self.click_control("ctlgofirst")
        self.check_shows(url, 1, True, "first")
        self.click_control("ctlgoprev")
        self.check_shows(url, count, False, "previous from the first")
        self.click_control("ctlgonext")
        self.check_shows(url, 1, False, "next from the last")

        # The controller starts it again: the next picture at once, then on it goes.
        self.click_control("ctlstartstop")
        self.wait_for_change(1, 3)
        self.check_shows(url, 2, True, "started again")
        self.console_errors(url + " (controls)")

    def check_server(self):
        for path, code in self.server.answers:
            if path == "/favicon.ico":
                continue  # the browser asks for it on its own; galleries have none
            self.check(code in (200, 304), self.base + path.lstrip("/"), "the server answered %d" % code)

    def run(self):
        self.crawl()
        self.check_page_choice()
        if self.case["slideShow"]:
            self.check_slide_show()
        self.check_server()


def check_case(case, galleries, profile, report):
    """Checks one gallery in a browser of its own; the time it took."""
    started = time.monotonic()
    driver = start_browser(profile)
    try:
        with GalleryServer(os.path.join(galleries, case["folder"])) as server:
            try:
                CaseCheck(driver, report, case, server).run()
            except WebDriverException as e:
                report.fail(case["name"], "browser: %s" % e.msg)
    finally:
        driver.quit()
    return time.monotonic() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--builder", help="browser_gallery_builder: build the galleries first")
    parser.add_argument("--galleries", help="folder of the galleries and their manifest.json")
    args = parser.parse_args()
    if not args.builder and not args.galleries:
        parser.error("give --builder, --galleries or both")

    scratch = tempfile.mkdtemp(prefix="mirovant-browser-")
    started = time.monotonic()
    report = Report()
    try:
        galleries = args.galleries or os.path.join(scratch, "galleries")
        if args.builder:
            subprocess.run([args.builder, galleries], check=True)
        with open(os.path.join(galleries, "manifest.json"), encoding="utf-8") as f:
            cases = json.load(f)["cases"]
        # The slide shows spend most of their time waiting: cases run side by side, a browser each,
        # at least two at a time even on a small machine.
        workers = min(len(cases), max(2, len(os.sched_getaffinity(0)) // 2))
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            running = {pool.submit(check_case, case, galleries, os.path.join(scratch, "profile-" + case["name"]),
                                   report): case for case in cases}
            for done in concurrent.futures.as_completed(running):
                name = running[done]["name"]
                try:
                    seconds = done.result()
                except Exception as e:  # the browser could not be started or ended
                    report.fail(name, "%s: %s" % (type(e).__name__, e))
                    seconds = 0
                new = report.close_case(name)
                print("%-18s %-6s %5.1f s" % (name, "FAILED" if new else "ok", seconds), flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    for case, text, why in report.expected:
        print("expected failure [%s] %s\n    known fault: %s" % (case, text, why))
    seen = {}
    for failure in report.failures:
        seen[failure] = seen.get(failure, 0) + 1
    for (case, text), times in seen.items():
        print("FAIL [%s] %s%s" % (case, text, " (%d times)" % times if times > 1 else ""))
    failed_cases = {c for c, _ in report.failures}
    print("browser checks took %.1f s" % (time.monotonic() - started))
    print("%d passed, %d failed" % (len(cases) - len(failed_cases), len(failed_cases)))
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
