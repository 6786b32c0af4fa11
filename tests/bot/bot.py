#!/usr/bin/env python3
"""A player bot for Talvek: plays whole games through the headless contract.

The bot starts the game with `--headless --input - --trace -`, reads the
trace up to each "wait" line, works out what the screen shows from the text
lines drawn so far, and sends one input token per wait. Every screen is a
small handler found by its texts (HANDLERS below); a screen without one is
played generically: a menu gets a random item, a digit wheel a random number,
a wait for Enter an Enter.

As it plays it checks what the screens show (percentages, vine counts,
litres, bottles, titles, the money from screen to screen) and fails with a
report holding the seed, the month, the last screen texts and the inputs so
far as a script that replays the game: a broken invariant, a non-zero exit
code, a hang or a sanitizer report on standard error are all failures.

  tests/bot/bot.py --binary build/talvek --seed 7 --players 2 --months 36
  tests/bot/bot.py --binary build/talvek --seeds 1-20          # whole games

Exit code 0 when every game passed, 1 when one failed.
"""

import argparse
import concurrent.futures
import os
import queue
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

MONTHS = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
          "September", "Oktober", "November", "Dezember"]
MONTH_RE = re.compile(r"(" + "|".join(MONTHS) + r") (\d{4})")
TEXT_RE = re.compile(r'^text (-?\d+) (-?\d+) (\d+) (left|centre|right) "(.*)"$')
CONSOLE_RE = re.compile(r'^console (\d+) (\d+) (\d+) "(.*)"$')
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "UndefinedBehaviorSanitizer", "SUMMARY: ")
MARKER = "→"
# The twelve titles of each sex, as the headings show them.
TITLES = ("Herr ", "Weinbauer ", "Großweinbauer ", "Talvek ", "Großtalvek ",
          "Kellereivorsteher ", "Kellereimeister ", "Weindirektor ", "Landesvorsteher ",
          "Ministerialrat ", "Vizevorsitzender ", "Vorsitzender ",
          "Frau ", "Weinbäuerin ", "Großweinbäuerin ", "Talvekin ", "Großtalvekin ",
          "Kellereivorsteherin ", "Kellereimeisterin ", "Weindirektorin ", "Landesvorsteherin ",
          "Ministerialrätin ", "Vizevorsitzende ", "Vorsitzende ")
# Values the screens show that must stay in a range: (pattern, low, high, what).
RANGES = [
    (re.compile(r"[Zz]ustand[^:%\d]*:\s*(-?\d+)"), 0, 100, "a condition"),
    (re.compile(r"liegt bei (-?\d+)%"), 0, 100, "the vineyard condition"),
    (re.compile(r"reifegrad\s*:\s*(-?\d+)", re.I), 0, 100, "a ripeness"),
    (re.compile(r"Effektivität : \s*(-?\d+)"), 0, 100, "an effectiveness"),
    (re.compile(r"^\s*(-?\d+) ?%$"), 0, 100, "a chart percentage"),
]
# The items that leave a place.
EXITS = ("Zurück", "Zurueck", "Zum Weingut", "Keinen Wein anmelden", "Gar keine")
VARIETIES = ["Riesling", "M.-Thurgau", "Silvaner", "Burgunder", "Portug", "Trollinger"]
# What a player may set out to do in a turn: the menu items from the main
# menu on ("*" any item but the way out, "V" the turn's grape variety).
GOALS = {
    "plant": ["Weinberg", "Rebsorte anpflanzen", "V"],
    "harvest": ["Weinberg", "Rebsorte lesen", "V", "Trauben lesen", "*"],
    "vineyard info": ["Weinberg", "Rebsorten-Info"],
    "press": ["Kellerei", "Wein", "V"],
    "sekt": ["Kellerei", "Sekt", "Sekt herstellen"],
    "adulterate": ["Kellerei", "Wein verpanschen", "*"],
    "cellar book": ["Kellerei", "Kellerbuch", "Nähere Informationen"],
    "bottle": ["Lagerhaus", "Weine abfüllen"],
    "bottles": ["Lagerhaus", "Flaschen ankaufen"],
    "storage": ["Lagerhaus", "Lagerplatz ankaufen"],
    "register": ["Zur Stadt", "Rathaus/Amt", "*"],
    "wholesale": ["Zur Stadt", "Großhandel", "Wein verkaufen"],
    "retail": ["Zur Stadt", "Einzelhandel", "Wein verkaufen"],
    "trade contract": ["Zur Stadt", "Bank", "Mit "],
    "credit": ["Zur Stadt", "Bank", "Kredit aufnehmen"],
    "repay": ["Zur Stadt", "Bank", "Kredit ganz abbezahlen"],
    "staff": ["Zur Stadt", "Arbeitsamt"],
    "advertise": ["Zur Stadt", "Werbebüro", "*"],
    "sabotage": ["Zur Stadt", "Sabotage", "Ja", "*", "*"],
    "shed": ["Schuppen", "*"],
    "wander": ["*"],
}
GOAL_WEIGHTS = {
    "plant": 2, "harvest": 1, "vineyard info": 1, "press": 1, "sekt": 2, "adulterate": 2,
    "cellar book": 1, "bottle": 4, "bottles": 2, "storage": 1, "register": 4, "wholesale": 4,
    "retail": 4, "trade contract": 1, "credit": 1, "repay": 1, "staff": 1, "advertise": 2,
    "sabotage": 1, "shed": 2, "wander": 3,
}
# Texts that show that a part of the game was played, for --coverage.
MILESTONES = {
    "vines planted": "Rebenanzahl     :", "grapes read": "Gelesene Menge :",
    "must pressed": "Gekelterte Menge :", "Sekt asked": "Sekt herstellen? ",
    "adulterated": "Panschwert", "registration asked": "Anmelden? ",
    "bottling list": "Flaschenanzahl :", "sale asked": "Wieviel verkaufen",
    "credit terms": "Laufzeit wählen", "advertising": "Ihr Kapital         :",
    "sabotage": "Effektivität", "auction": "Weinberg-Auktion in ",
    "auction bid": "Möchten sie um 10000 DM erhöhen?", "inspection": "Es wird nun geprüft",
    "inspection penalty": "Sie haben gepanscht!", "bribe asked": "Wieviel? ",
    "competition": "WETTBEWERB", "yearly accounts": "Ihre Bilanz für das Jahr ",
    "bankruptcy": "bankrott", "promotion": "Ihre Beförderung wird nun fällig.",
    "random event": "Sie haben nun ", "saved": "Speichern war erfolgreich!",
    "loaded": "Laden war erfolgreich!", "player left": " aussteigen?",
    "statistics": "Gesamtausgaben", "score table": "Der Spielstand",
}
# The quality classes 0..10 as the lists of lots show them.
CLASS_NAMES = ("unangemeldet!", "Tafelwein", "Qualitätswein b.A.", "Kabinett", "Spätlese",
               "Auslese", "Beerenauslese", "Trockenbeereausl.", "Eiswein", "Federweisser", "Sekt")
# The lists of lots: (heading, x of the class column).
LOT_LISTS = [("Nr.  Rebe           Weinart", 180), ("Folgende Weine kann man abfüllen", 210),
             ("Nr   Art ", 65)]
# Menu items that only lead to another screen: choosing them moves no money.
NAVIGATION = {
    "Zur Stadt", "Weinberg", "Schuppen", "Lagerhaus", "Kellerei", "Wohnhaus", "Nein",
    "Weiter", "Statistik", "Spielstand", "Ausgabenstatistik", "Einnahmen- und Ausgabenstatistik",
    "Jahresstatistik", "Zurück", "Zurueck", "Rebsorten-Info", "Rebsorte lesen (Ernte)",
    "Rebsorte anpflanzen", "Erntemaschinen erwerben", "Erntemaschinen warten", "Weinberg-Info",
    "Weinberg düngen", "Arbeiter einstellen", "Arbeiter entlassen", "Lagerarbeiter",
    "Erntehelfer", "Keinen", "Pieper ein", "Pieper aus", "Grafik ein", "Grafik aus",
    "Riesling", "M.-Thurgau", "Silvaner", "Burgunder", "Portugieser", "Portugies.",
    "Trollinger", "Wein", "Sekt", "Wein verpanschen", "Kellerbuch", "Nähere Informationen",
    "Erntemaschine kaufen", "Erntemaschine verkaufen", "Zum Weingut", "Sabotage", "Bank",
    "Arbeitsamt", "Großhandel", "Einzelhandel", "Rathaus/Amt", "Werbebüro", "Wein verkaufen",
    "Sekt herstellen", "Weine abfüllen", "Flaschen ankaufen", "Lagerplatz ankaufen",
    "Traubenmost anzuckern", "Traubenmost anwässern", " Trauben lesen", "Trauben lesen",
}
# A text with one of these words may show a negative amount of money.
MONEY_WORDS = ("DM", "Kapital", "Gewinn", "Verlust", "Ergebnis", "Saldo", "Bilanz", "Kredit",
               "Zins", "Steuer", "Guthaben", "Schulden")
NEGATIVE = re.compile(r"(?<![\w-])-\d")
MONEY_READINGS = [re.compile(r"Sie verfügen über (-?\d+) DM"),
                  re.compile(r"Kapital[^:\d-]*:?\s*(-?\d+)")]


class GameFault(Exception):
    """A failure of the game (or of the bot's understanding of it)."""


def unquote(text):
    return text.replace('\\"', '"').replace("\\\\", "\\")


class Text:
    __slots__ = ("x", "y", "colour", "align", "s", "seq")

    def __init__(self, x, y, colour, align, s, seq):
        self.x, self.y, self.colour, self.align, self.s, self.seq = x, y, colour, align, s, seq

    def __repr__(self):
        return f"({self.x},{self.y}) {self.s!r}"


class Screen:
    """What the trace has drawn: the latest text at each position, and the
    texts drawn since the last wait (`fresh`)."""

    def __init__(self):
        self.cells = {}
        self.fresh = []
        self.seq = 0
        self.history = []  # the fresh texts of the last waits, for reports
        self.last_full_picture = None

    def begin_wait(self):
        self.history.append([t.s for t in self.fresh])
        del self.history[:-8]
        self.fresh = []
        self.seq += 1

    def add_line(self, line):
        if line.startswith("fullpicture"):
            self.cells.clear()
            self.last_full_picture = line.split()[1]
            return
        m = TEXT_RE.match(line)
        if not m:
            c = CONSOLE_RE.match(line)
            if c:  # the text screen: kept apart from the graphics positions
                self.fresh.append(Text(-1000, int(c.group(2)), int(c.group(3)), "console",
                                       unquote(c.group(4)), self.seq))
            return
        t = Text(int(m.group(1)), int(m.group(2)), int(m.group(3)), m.group(4),
                 unquote(m.group(5)), self.seq)
        self.cells[(t.x, t.y)] = t
        self.fresh.append(t)

    # Queries on the fresh texts.
    def has(self, *needles):
        return any(n in t.s for t in self.fresh for n in needles)

    def fresh_text(self):
        return "\n".join(t.s for t in self.fresh)

    def find(self, needle):
        for t in self.fresh:
            if needle in t.s:
                return t
        return None

    def marker(self):
        """The menu marker drawn last since the wait, if any."""
        for t in reversed(self.fresh):
            if t.s == MARKER:
                return t
        return None

    def wheel(self):
        """(digits, x, y) of a digit wheel opened since the last wait."""
        caret = None
        for t in reversed(self.fresh):
            if t.s == " ^ ":
                caret = t
                break
        if caret is None:
            return None
        for t in reversed(self.fresh):
            if t.seq == caret.seq and re.fullmatch(r"0{1,8}", t.s) and t.y < caret.y:
                return len(t.s), t.x, t.y
        return None

    def menu_items(self, marker):
        """The items of the menu whose marker is `marker`: texts in the column
        right of it, from the marker's row down at a regular spacing. Texts
        drawn with the marker win over older ones left on the screen."""
        row = [t for t in self.cells.values()
               if t.y == marker.y and marker.x < t.x <= marker.x + 40 and t.s != MARKER]
        if not row:  # a few menus have their items left of the marker
            row = [t for t in self.cells.values()
                   if t.y == marker.y and marker.x - 40 <= t.x < marker.x and t.s != MARKER]
        if not row:
            return []
        newest = max(t.seq for t in row)
        row = [t for t in row if t.seq == newest]
        x = min(t.x for t in row)
        column = {t.y: t for t in self.cells.values()
                  if t.x == x and t.s != MARKER and t.seq >= newest}
        items = [column[marker.y].s]
        below = sorted(y for y in column if y > marker.y)
        if below:
            spacing = below[0] - marker.y
            y = marker.y + spacing
            while y in column:
                items.append(column[y].s)
                y += spacing
        return items


def menu_plan(count, index):
    """DOWN presses from the first item to `index`, then Enter."""
    if count and index > count // 2:
        return ["UP"] * (count - index) + ["ENTER"]
    return ["DOWN"] * index + ["ENTER"]


def plan_index(plan, count):
    """The item a menu plan chooses."""
    if not plan or plan[-1] != "ENTER":
        return None
    ups, downs = plan.count("UP"), plan.count("DOWN")
    if count == 0:
        return None
    return (downs - ups) % count


def wheel_plan(digits, number):
    """The digit wheel starts on the units: turn each digit, move left."""
    number = max(0, min(number, 10 ** digits - 1))
    plan = []
    text = str(number).rjust(digits, "0")
    for k, ch in enumerate(reversed(text)):
        d = int(ch)
        plan += ["UP"] * d if d <= 5 else ["DOWN"] * (10 - d)
        if k < digits - 1 and int(text[: digits - 1 - k] or "0") > 0:
            plan.append("LEFT")
        elif int(text[: digits - 1 - k] or "0") == 0:
            break
    return plan + ["ENTER"]


def text_plan(word):
    return ['"' + ch + '"' for ch in word]


def parse_int(s):
    return int(s.replace(".", ""))


class Bot:
    def __init__(self, args, seed, players, months, game_dir, log):
        self.args = args
        self.seed = seed
        self.rng = random.Random(seed * 7919 + players)
        self.players = players
        self.months = months
        self.game_dir = game_dir
        self.log = log
        self.screen = Screen()
        self.script = []          # every token sent to this process, with a comment
        self.scripts = []         # the scripts of the processes before
        self.state_dump = os.path.join(os.path.dirname(game_dir), "state.txt")
        self.saving = False       # on the way to save the game
        self.slot = None          # the slot of the last save
        self.saved_at = None      # (months played, month) at that save
        self.saved_state = None   # the state the game wrote at that save
        self.reload = False       # end the process and load the save in a new one
        self.leave = False        # the player of this turn leaves the game
        self.plan = []
        self.month = None         # (month index 1..12, year)
        self.months_played = 0
        self.goals = []           # the paths still to follow in this turn
        self.path = []            # the menu items still to choose on the current path
        self.goal_menus = set()   # the menus the current path went through
        self.goal = []            # the current path as it was set out
        self.planted = {}         # player heading -> the varieties the bot planted
        self.pressed = {}         # player heading -> pressings seen
        self.leaving = False      # on the way back to the main menu to end the turn
        self.ending = False       # on the way to "Spiel beenden"
        self.money = None         # the cash last shown in this turn
        self.money_dirty = False  # an input since then may have moved money
        self.coverage = {}        # handler name -> times used
        self.checked = {}         # invariant -> times checked
        self.milestones = {}      # a part of the game -> times seen
        self.waits = 0
        self.end_reason = None
        self.current_player = None
        self.need_staff = [0, 0]
        self.hiring = None
        self.same_screen_waits = 0
        self.last_fresh = None

    # ---- the invariants -------------------------------------------------

    def check(self, ok, what):
        kind = what.split(" ")[0] + " " + what.split(" ")[1]
        self.checked[kind] = self.checked.get(kind, 0) + 1
        if not ok:
            raise GameFault(what)

    def check_texts(self):
        self.class_columns = {x for heading, x in LOT_LISTS if self.screen.has(heading)}
        for t in self.screen.fresh:
            s = t.s
            for pattern, low, high, what in RANGES:
                for m in pattern.finditer(s):
                    v = int(m.group(1))
                    self.check(low <= v <= high, f"{what} {v} outside {low}..{high} in {s!r}")
            if not any(w in s for w in MONEY_WORDS):
                m = NEGATIVE.search(s)
                self.check(m is None, f"negative number in {s!r}")
            if t.x == 50 and t.y == 40 and s.endswith(" in "):
                self.check(s.startswith(TITLES), f"unknown title in the heading {s!r}")
            if t.x in self.class_columns and t.y > 40 and not t.s.strip().isdigit():
                name = t.s.strip()
                self.check(not name or any(c.startswith(name) for c in CLASS_NAMES),
                           f"unknown quality class {name!r} in a list of lots")
            if "Sie verfügen über kein Bargeld" in s:
                self.money_seen(s, None)
            for pattern in MONEY_READINGS:
                if self.screen.has("Steigern Sie nun mit", "Gebot liegt bei"):
                    # The auction asks each player in turn, with that player's money.
                    self.money = None
                    break
                m = pattern.search(s)
                if m:
                    self.money_seen(s, int(m.group(1)))

    def check_end(self):
        """How the game ended; a game that ends by itself must have a reason."""
        console = " ".join(t.s for t in self.screen.fresh if t.align == "console").strip()
        picture = self.screen.last_full_picture
        if self.ending:
            self.end_reason = "ended through the house"
        elif picture == "7":
            self.end_reason = "the end of 2059"
            self.check(self.month == (12, 2059), f"the end picture of 2059 in {self.month}")
        elif picture == "6":
            self.end_reason = "a computer slot at the score limit or the final title"
        else:
            raise GameFault(f"the game ended by itself without an end screen ({console!r})")

    def money_seen(self, text, value):
        """The cash shown must not change between two screens unless the
        player did something that may cost or earn money in between."""
        if "Sie verfügen über" in text:
            self.money, self.money_dirty = value, False
            return
        if self.money is not None and value is not None and not self.money_dirty:
            self.check(value == self.money,
                       f"the money shown went from {self.money} to {value} DM without a "
                       f"payment ({text!r})")
        if value is not None:
            self.money, self.money_dirty = value, False

    # ---- the screens ----------------------------------------------------

    def note_milestones(self):
        text = self.screen.fresh_text()
        if "Gekelterte Menge :" in text:
            self.pressed[self.current_player] = self.pressed.get(self.current_player, 0) + 1
        for name, needle in MILESTONES.items():
            if needle in text:
                self.milestones[name] = self.milestones.get(name, 0) + 1

    def note_month(self):
        for t in self.screen.fresh:
            m = MONTH_RE.search(t.s)
            if m and (" im " in t.s or "Ihr Wetter war" in t.s):
                month = (MONTHS.index(m.group(1)) + 1, int(m.group(2)))
                if month != self.month:
                    if self.month is not None:
                        before = self.month[1] * 12 + self.month[0]
                        after = month[1] * 12 + month[0]
                        self.check(after == before + 1,
                                   f"month went from {self.month} to {month}")
                        self.months_played += 1
                    self.month = month

    def choose(self):
        """The plan of tokens for the screen now shown."""
        s = self.screen
        for name, recognise, handler in HANDLERS:
            if recognise(self, s):
                plan = handler(self, s)
                if plan is not None:
                    self.coverage[name] = self.coverage.get(name, 0) + 1
                    return plan, name
        plan, why = self.generic(s)
        key = why if len(why) < 60 else why[:60] + "…"
        self.coverage[key] = self.coverage.get(key, 0) + 1
        return plan, why

    def generic(self, s):
        marker = s.marker()
        if marker is not None and marker.x < 0:
            return ["ENTER"], "generic: wait for Enter"
        wheel = s.wheel()
        if wheel is not None:
            digits = wheel[0]
            return wheel_plan(digits, self.random_number(digits)), f"generic: wheel {digits}"
        if marker is not None:
            items = s.menu_items(marker)
            return self.random_item(items), f"generic: menu {items}"
        return ["ENTER"], "generic: key"

    def random_number(self, digits):
        top = 10 ** digits - 1
        r = self.rng.random()
        if r < 0.15:
            return 0
        if r < 0.6:
            return self.rng.randint(1, min(top, 20))
        if r < 0.9:
            return self.rng.randint(1, min(top, 1000))
        return self.rng.randint(1, top)

    def random_item(self, items, avoid=()):
        """A menu item: the next step of the goal when the menu offers it,
        the way out of a place the goal is done with, or a random one."""
        avoid = tuple(avoid) + ("Spiel beenden", "Spieler aussteigen")
        if not items:
            return ["DOWN"] * self.rng.randint(0, 3) + ["ENTER"]
        stripped = [it.strip() for it in items]
        exits = [k for k, it in enumerate(stripped) if it.startswith(EXITS)]
        if self.path:
            step = self.path[0]
            matches = [k for k, it in enumerate(stripped)
                       if (step == "*" and k not in exits) or (step != "*" and it.startswith(step))]
            if matches:
                self.path.pop(0)
                self.goal_menus.add(tuple(stripped))
                return menu_plan(len(items), self.rng.choice(matches))
            if exits:  # the goal's way is not offered here: give it up
                self.path = []
                self.leaving = True
        elif exits and (self.leaving or tuple(stripped) in self.goal_menus
                        or self.rng.random() < 0.3):
            self.leaving = True
            return menu_plan(len(items), exits[0])
        choices = [k for k, it in enumerate(items) if not any(a in it for a in avoid)]
        if not choices:
            choices = list(range(len(items)))
        return menu_plan(len(items), self.rng.choice(choices))

    def plan_turn(self):
        """The goals of a turn: paths of menu items from the main menu,
        drawn by the month and by what the estate has."""
        month = self.month[0] if self.month else 1
        me = self.current_player
        planted = sorted(self.planted.get(me, ()))
        weights = dict(GOAL_WEIGHTS)
        if month <= 3:
            weights["plant"] *= 6
        if self.pressed.get(me):
            for g in ("register", "bottle", "wholesale", "retail", "sekt", "adulterate"):
                weights[g] *= 3
        names = list(weights)
        goals = [(self.rng.choices(names, [weights[n] for n in names])[0], None)
                 for _ in range(self.rng.choice([0, 1, 2, 3, 4, 6]))]
        if month >= 8:
            # Each variety planted is read now and then and pressed at once.
            for variety in planted:
                if self.rng.random() < (0.6 if month >= 9 else 0.2):
                    at = self.rng.randint(0, len(goals))
                    pair = [("harvest", variety), ("press", variety)]
                    if self.rng.random() < 0.2:
                        pair.insert(1, ("adulterate", None))
                    goals[at:at] = pair
        self.goals = []
        for g, variety in goals:
            if variety is None:
                variety = self.rng.choice(planted if g in ("harvest", "press") and planted
                                          else VARIETIES)
            self.goals.append([variety if step == "V" else step for step in GOALS[g]])

    # ---- running the game -------------------------------------------------

    def command(self):
        cmd = [self.args.binary, "--headless", "--input", "-", "--trace", "-",
               "--seed", str(self.seed), "--game-dir", self.game_dir]
        return cmd

    def send(self, proc, token, comment):
        self.script.append((token, comment))
        proc.stdin.write(token + "\n")
        proc.stdin.flush()

    def play_all(self):
        """The game, over as many processes as it takes: a game saved and
        ended through the house is loaded again in a new process."""
        while True:
            self.play()
            if not self.reload:
                return
            self.scripts.append(self.script)
            self.script = []
            self.screen = Screen()
            self.plan = []
            self.ending = False
            self.current_player = None
            self.months_played, self.month = self.saved_at

    def play(self):
        """One process from start to end; returns the exit code."""
        err = tempfile.TemporaryFile(mode="w+")
        env = dict(os.environ, TALVEK_STATE_DUMP=self.state_dump)
        proc = subprocess.Popen(self.command(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=err, text=True, encoding="utf-8", errors="replace",
                                bufsize=1, env=env)
        self.proc, self.err = proc, err
        # Each process has its own queue: the reader of the process before
        # may still put its end-of-file mark when the next one starts.
        lines = self.lines = queue.Queue()

        def pump():
            for line in proc.stdout:
                lines.put(line.rstrip("\n"))
            lines.put(None)

        reader = threading.Thread(target=pump, daemon=True)
        reader.start()
        try:
            code = self.run(proc)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            reader.join(timeout=10)
        err.seek(0)
        errors = err.read()
        self.stderr = errors
        if any(mark in errors for mark in SANITIZER_MARKS):
            raise GameFault("sanitizer report on standard error:\n" + errors[-4000:])
        if code != 0:
            raise GameFault(f"exit code {code}; standard error: {errors[-2000:]}")
        return code

    def run(self, proc):
        deadline_per_wait = self.args.wait_timeout
        code = None
        while True:
            # Read up to the next "wait" or "end".
            line = self.read_line(proc, deadline_per_wait)
            if line is None:  # the trace ended without an "end" line
                try:
                    proc.wait(timeout=deadline_per_wait)
                except subprocess.TimeoutExpired:
                    raise GameFault("the trace ended but the game did not exit")
                raise GameFault(f"the trace ended without an end line (exit code {proc.returncode})")
            if line == "wait":
                self.on_wait(proc)
            elif line.startswith("end "):
                code = int(line.split()[1])
                try:
                    proc.wait(timeout=deadline_per_wait)
                except subprocess.TimeoutExpired:
                    raise GameFault("the game wrote 'end' but did not exit")
                if proc.returncode != code:
                    raise GameFault(f"trace says end {code}, process exit {proc.returncode}")
                return code
            else:
                self.screen.add_line(line)

    def read_line(self, proc, timeout):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise GameFault(f"hang: no trace line for {timeout:.0f} s")
        return line

    def on_wait(self, proc):
        self.waits += 1
        self.note_month()
        self.note_milestones()
        self.check_texts()
        fresh = self.screen.fresh_text()
        if not self.plan:
            self.plan, self.why = self.choose()
            self.plan = list(self.plan)
            self.mark_money(self.plan)
        token = self.plan.pop(0)
        self.track_loops(fresh)
        if self.args.verbose:
            print(f"[{self.waits}] {fresh.replace(chr(10), ' / ')[:300]}\n    -> {token}  ({self.why})",
                  file=sys.stderr)
        self.send(proc, token, self.why)
        self.screen.begin_wait()
        if self.waits > self.args.max_waits:
            raise GameFault(f"more than {self.args.max_waits} input waits")

    def mark_money(self, plan):
        """Whether the input about to be sent may move money: a number, a
        yes, or a menu item that is not plain navigation."""
        s = self.screen
        marker = s.marker()
        if s.wheel() is not None:
            self.money_dirty = True
        elif marker is not None and marker.x >= 0:
            items = [i.strip() for i in s.menu_items(marker)]
            k = plan_index(plan, len(items))
            if k is None or k >= len(items) or items[k] not in NAVIGATION:
                self.money_dirty = True
        elif marker is None:
            self.money_dirty = True

    def track_loops(self, fresh):
        # A screen that comes back unchanged thousands of times in a row is stuck.
        if fresh == self.last_fresh:
            self.same_screen_waits += 1
            if self.same_screen_waits > 2000:
                raise GameFault("the same screen came back 2000 times")
        else:
            self.same_screen_waits = 0
            self.last_fresh = fresh

    # ---- a turn's course --------------------------------------------------

    def start_turn(self):
        self.plan_turn()
        self.path = []
        self.leaving = False

    def replay_scripts(self):
        """The input of each process of the game as a script."""
        texts = []
        for n, script in enumerate(self.scripts + [self.script], 1):
            lines = [f"# process {n} of the bot's game --seed {self.seed} --players {self.players}"
                     f" --months {self.months}: talvek --headless --seed {self.seed} --input FILE"]
            for token, comment in script:
                lines.append(f"{token:<10} # {comment}"[:200])
            texts.append("\n".join(lines) + "\n")
        return texts


# ---- handlers: (name, recogniser, chooser) ----------------------------------

def h_settings(bot, s):
    return ["F10"]


def h_new_game(bot, s):
    if bot.reload:
        return menu_plan(2, 1)  # "Nein": load a game
    return ["ENTER"]


def h_save_form(bot, s):
    """The number of the save file and "OK? (J/N)"."""
    if not bot.reload:
        bot.slot = bot.rng.randrange(10)
    return text_plan(str(bot.slot)) + ["ENTER"] + text_plan("j") + ["ENTER"]


def dumped_state(bot, event):
    try:
        with open(bot.state_dump, encoding="ascii") as f:
            lines = [line.split(" ", 1) for line in f if line.startswith(event + " ")]
    except OSError:
        return None
    return lines[-1][1].strip() if lines else None


def h_saved(bot, s):
    bot.saved_state = dumped_state(bot, "saved")
    bot.check(bot.saved_state is not None, "state after a save not found")
    bot.saved_at = (bot.months_played, bot.month)
    if bot.rng.random() < 0.5:
        bot.ending = True  # load it again in a new process
        bot.reload = True
    return ["ENTER"]


def h_loaded(bot, s):
    loaded = dumped_state(bot, "loaded")
    bot.check(loaded == bot.saved_state, "the loaded game differs from the saved one")
    bot.reload = False
    return ["ENTER"]


def h_leave(bot, s):
    """"Soll X aussteigen?": yes when the bot meant it."""
    return menu_plan(2, 0 if bot.leave else 1)


def h_player_count(bot, s):
    return menu_plan(4, bot.players - 1)


def h_names(bot, s):
    plan = []
    for p in range(bot.players):
        plan += text_plan(bot.rng.choice(["herr", "frau"])) + ["ENTER"]
        name = "".join(bot.rng.choice("ABCDEFGHKLMNOPRSTUW") for _ in range(bot.rng.randint(1, 8)))
        plan += text_plan(name) + ["ENTER"]
    return plan


def h_yes(bot, s):
    return ["ENTER"]


def h_region(bot, s):
    return menu_plan(4, bot.rng.randrange(4))


def h_main_menu(bot, s):
    marker = s.marker()
    items = [i.strip() for i in s.menu_items(marker)]
    if len(items) != 6:
        return None
    heading = s.find(" in ")
    if heading is not None and heading.s != bot.current_player:
        bot.current_player = heading.s
        bot.start_turn()
    if bot.months and bot.months_played >= bot.months:
        bot.ending = True
    bot.leaving = False
    bot.goal_menus = set()
    if bot.ending or not bot.goals:
        return menu_plan(6, items.index("Wohnhaus"))
    bot.path = bot.goals.pop(0)
    bot.goal = list(bot.path)
    bot.coverage["goal " + " > ".join(bot.path)] = bot.coverage.get("goal " + " > ".join(bot.path), 0) + 1
    return bot.random_item(items)


def h_house(bot, s):
    marker = s.marker()
    items = [i.strip() for i in s.menu_items(marker)]
    if "Spiel beenden" not in items:
        return None
    bot.money = None  # what follows the turn moves money of its own
    if bot.ending:
        return menu_plan(len(items), items.index("Spiel beenden"))
    r = bot.rng.random()
    bot.leave = r < bot.args.leave_rate and bot.players > 1
    if bot.leave or r < bot.args.leave_rate / 4:
        return menu_plan(len(items), items.index("Spieler aussteigen"))
    if r < 0.03:
        return menu_plan(len(items), items.index(items[2]))  # the beeper
    if r < 0.05:
        return menu_plan(len(items), items.index(items[3]))  # the pictures
    return menu_plan(len(items), 0)


def h_end_game(bot, s):
    return ["ENTER"] if bot.ending else ["DOWN", "ENTER"]


def h_continue(bot, s):
    marker = s.marker()
    items = [i.strip() for i in s.menu_items(marker)]
    if "Weiter" not in items:
        return None
    bot.current_player = None
    bot.money = None
    r = bot.rng.random()
    if r < bot.args.save_rate and "Speichern" in items and not bot.ending:
        return menu_plan(len(items), items.index("Speichern"))
    if r < 0.2 and "Statistik" in items:
        return menu_plan(len(items), items.index("Statistik"))
    if r < 0.3 and "Spielstand" in items:
        return menu_plan(len(items), items.index("Spielstand"))
    return menu_plan(len(items), 0)


def h_stats_menu(bot, s):
    marker = s.marker()
    items = [i.strip() for i in s.menu_items(marker)]
    if bot.rng.random() < 0.5:
        return menu_plan(len(items), len(items) - 1)
    return menu_plan(len(items), bot.rng.randrange(len(items)))


def h_short_staff(bot, s):
    return ["ENTER"]


def h_short_staff(bot, s):
    """The house sends a player without enough staff to the job centre."""
    w = re.search(r"Sie benötigen (\d+|keine) Lagerarbeiter", s.fresh_text())
    h = re.search(r"und (\d+|keine) Erntehelfer", s.fresh_text())
    bot.need_staff = [0 if not w or w.group(1) == "keine" else int(w.group(1)),
                      0 if not h or h.group(1) == "keine" else int(h.group(1))]
    return ["ENTER"]


def h_job_centre(bot, s):
    items = [i.strip() for i in s.menu_items(s.marker())]
    if "Arbeiter einstellen" not in items:
        return None
    bot.hiring = None
    if any(bot.need_staff):
        bot.hiring = 0 if bot.need_staff[0] else 1
        return menu_plan(3, 0)
    r = bot.rng.random()
    if bot.leaving or r < 0.5:
        return menu_plan(3, 2)
    return menu_plan(3, 0 if r < 0.8 else 1)


def h_which_staff(bot, s):
    if bot.hiring is not None:
        return menu_plan(3, bot.hiring)
    return menu_plan(3, bot.rng.randrange(3))


def h_how_many_staff(bot, s):
    digits = s.wheel()[0]
    if bot.hiring is not None:
        n = bot.need_staff[bot.hiring]
        bot.need_staff[bot.hiring] = 0
        bot.hiring = None
        return wheel_plan(digits, n)
    return wheel_plan(digits, bot.rng.randint(0, 4))


def h_plant(bot, s):
    """How many vines to buy: mostly a real planting."""
    digits = s.wheel()[0]
    n = bot.rng.choice([0, bot.rng.randint(1, 50), bot.rng.randint(100, 1000),
                        bot.rng.randint(100, 1000), bot.rng.randint(1000, 9999)])
    if n and len(bot.goal) == 3 and bot.goal[1] == "Rebsorte anpflanzen":
        bot.planted.setdefault(bot.current_player, set()).add(bot.goal[2])
    return wheel_plan(digits, n)


def h_amount(bot, s):
    """Bottles, litres of storage, litres to sell, a credit: amounts of all sizes."""
    digits = s.wheel()[0]
    top = 10 ** digits - 1
    n = bot.rng.choice([0, bot.rng.randint(1, 100), bot.rng.randint(100, 5000),
                        bot.rng.randint(100, 5000), bot.rng.randint(1, top)])
    return wheel_plan(digits, n)


def h_lot(bot, s):
    """A lot number: mostly one the list on the screen shows, sometimes
    any, none, 20 or above."""
    listed = sorted({int(t.s) for t in s.cells.values()
                     if t.x in (30, 50) and re.fullmatch(r" ?\d{1,2}", t.s) and 1 <= int(t.s) <= 20
                     and t.seq >= s.seq - 1})
    if listed and bot.rng.random() < 0.8:
        return wheel_plan(2, bot.rng.choice(listed))
    n = bot.rng.choice([1, 2, 3, bot.rng.randint(1, 20), 0, 20, 25, 99])
    return wheel_plan(2, n)


def wheel_with(*needles):
    return lambda bot, s: s.wheel() is not None and s.has(*needles)


def fresh_has(*needles):
    return lambda bot, s: s.has(*needles)


def menu_with(*needles):
    return lambda bot, s: s.marker() is not None and s.marker().x >= 0 and s.has(*needles)


HANDLERS = [
    ("settings", fresh_has("[ F10 ]      Start."), h_settings),
    ("new game?", menu_with("Ein neues Spiel?"), h_new_game),
    ("player count", menu_with("Wieviele Mitspieler?"), h_player_count),
    ("names", fresh_has("N·A·M·E·N·S·V·E·R·G·A·B·E"), h_names),
    ("names correct?", menu_with("Alle Angaben korrekt?"), h_yes),
    ("region", menu_with("wählen sie bitte ihr Anbaugebiet"), h_region),
    ("regions correct?", menu_with("Korrekt ?"), h_yes),
    ("main menu", menu_with("Hauptmenü:"), h_main_menu),
    ("house", menu_with("Runde beenden ?"), h_house),
    ("end the game?", menu_with("Wollen Sie das Spiel beenden?"), h_end_game),
    ("continue menu", menu_with("Weiter"), h_continue),
    ("save or load form", fresh_has("Spielstand Nr.:"), h_save_form),
    ("saved", fresh_has("Speichern war erfolgreich!"), h_saved),
    ("loaded", fresh_has("Laden war erfolgreich!"), h_loaded),
    ("leave the game?", menu_with(" aussteigen?"), h_leave),
    ("short of staff", fresh_has("Zu wenig Personal!"), h_short_staff),
    ("job centre", menu_with("Arbeiter einstellen"), h_job_centre),
    ("job centre: whom", menu_with("Wen möchten Sie"), h_which_staff),
    ("plant: how many", lambda bot, s: s.wheel() is not None and s.wheel()[2] == 305
     and s.has("Wieviel kaufen ?"), h_plant),
    ("amount", wheel_with("Wieviel kaufen", "Wieviel verkaufen", "Betrag", "Kredit"), h_amount),
    ("lot number", wheel_with("Nummer"), h_lot),
    ("job centre: how many", lambda bot, s: s.wheel() and s.has("Wieviel Lagerarbeiter?", "Wieviel Erntehelfer?"),
     h_how_many_staff),
    ("statistics menu", menu_with("Ausgabenstatistik"), h_stats_menu),
]


# ---- games and reports ------------------------------------------------------

def make_game_dir(source, root):
    """A game directory of its own (the saves land in it) whose picture
    folders are those of the build."""
    d = os.path.join(root, "TALVEK")
    os.makedirs(d, exist_ok=True)
    for name in os.listdir(source):
        if os.path.isdir(os.path.join(source, name)):
            os.symlink(os.path.abspath(os.path.join(source, name)), os.path.join(d, name))
    return d


def play_game(args, seed, players, months):
    root = tempfile.mkdtemp(prefix=f"talvek-bot-{seed}-")
    try:
        game_dir = make_game_dir(args.game_dir or os.path.join(os.path.dirname(args.binary), "TALVEK"), root)
        bot = Bot(args, seed, players, months, game_dir, None)
        started = time.monotonic()
        try:
            bot.play_all()
        except GameFault as fault:
            report_fault(args, bot, str(fault))
            return False, bot
        took = time.monotonic() - started
        bot.check_end()
        if args.keep_scripts:
            write_script(args, bot)
        print(f"seed {seed}: {players} player(s), {bot.months_played} months to "
              f"{fmt_month(bot.month)}, {bot.waits} inputs, {took:.1f} s, {bot.end_reason}: ok",
              flush=True)
        if args.coverage:
            for name, n in sorted(bot.coverage.items()):
                print(f"    {name}: {n}")
            print("  seen: " + ", ".join(f"{k}: {n}" for k, n in sorted(bot.milestones.items())))
            print("  not seen: " + ", ".join(k for k in MILESTONES if k not in bot.milestones))
            print("  checks: " + ", ".join(f"{k}…: {n}" for k, n in sorted(bot.checked.items())))
        return True, bot
    finally:
        shutil.rmtree(root, ignore_errors=True)


def fmt_month(m):
    return "-" if m is None else f"{MONTHS[m[0] - 1]} {m[1]}"


def write_script(args, bot):
    """The scripts of the game's processes; the first path is returned."""
    os.makedirs(args.report_dir, exist_ok=True)
    texts = bot.replay_scripts()
    paths = []
    for n, text in enumerate(texts, 1):
        suffix = "" if len(texts) == 1 else f"-run{n}"
        paths.append(os.path.join(args.report_dir, f"bot-seed{bot.seed}-p{bot.players}{suffix}.txt"))
        with open(paths[-1], "w", encoding="utf-8") as f:
            f.write(text)
    return paths


def report_fault(args, bot, what):
    scripts = write_script(args, bot)
    print(f"FAIL seed {bot.seed} ({bot.players} player(s)) in {fmt_month(bot.month)} after "
          f"{bot.waits} inputs: {what}", flush=True)
    print("  last screens (texts drawn before each of the last waits):")
    for texts in bot.screen.history[-4:] + [[t.s for t in bot.screen.fresh]]:
        print("   | " + " / ".join(texts)[:600])
    for script in scripts:
        print(f"  replay: {args.binary} --headless --seed {bot.seed} --game-dir DIR --input {script}"
              f" --trace -")
    if len(scripts) > 1:
        print("  (in this order, with one fresh game directory DIR that holds the build's picture folders)")
    sys.stdout.flush()


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            seeds += range(int(a), int(b) + 1)
        else:
            seeds.append(int(part))
    return seeds


def run_one(job):
    args, seed, players = job
    ok, _ = play_game(args, seed, players, args.months)
    return ok


def main():
    ap = argparse.ArgumentParser(description="Plays Talvek games with random legal inputs.")
    ap.add_argument("--binary", default="build/talvek")
    ap.add_argument("--game-dir", default=None, help="the build's game directory with the pictures")
    ap.add_argument("--seed", type=int, default=None)
    ap.add_argument("--seeds", default=None, help="e.g. 1-20 or 3,5,9")
    ap.add_argument("--players", type=int, default=0, help="1..4; 0: by the seed")
    ap.add_argument("--months", type=int, default=0, help="end through the house after N months; 0: the whole game")
    ap.add_argument("--wait-timeout", type=float, default=60.0)
    ap.add_argument("--max-waits", type=int, default=3_000_000)
    ap.add_argument("--report-dir", default="bot-reports")
    ap.add_argument("--save-rate", type=float, default=0.04,
                    help="how often the last player of a month saves (half of the saves are loaded again)")
    ap.add_argument("--leave-rate", type=float, default=0.002,
                    help="how often a player of several leaves the game at the end of a turn")
    ap.add_argument("--jobs", type=int, default=1, help="games played at the same time")
    ap.add_argument("--verbose", action="store_true", help="print every screen and input")
    ap.add_argument("--keep-scripts", action="store_true",
                    help="write the input script of every game, not only of failed ones")
    ap.add_argument("--coverage", action="store_true", help="print the handlers used")
    args = ap.parse_args()
    seeds = parse_seeds(args.seeds) if args.seeds else [args.seed if args.seed is not None else 1]
    games = [(seed, args.players or (seed % 4) + 1) for seed in seeds]
    failed = 0
    if args.jobs > 1:
        with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
            for ok in pool.map(run_one, [(args, seed, players) for seed, players in games]):
                failed += not ok
    else:
        for seed, players in games:
            failed += not run_one((args, seed, players))
    print(f"{len(seeds) - failed} of {len(seeds)} games passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
