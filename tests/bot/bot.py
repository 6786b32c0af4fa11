#!/usr/bin/env python3
"""A player bot for Talvek: plays whole games through the headless contract.

The bot starts the game with `--headless --input - --trace -`, reads the
trace up to each "wait" line, works out what the screen shows from the text
lines drawn so far, and sends one input token per wait. Every screen is a
small handler found by its texts (HANDLERS below); a screen without one is
played generically: a menu gets a random item, a digit wheel a random number,
a wait for Enter an Enter.

Each player has a profile, picked from the seed unless --profile says: the
random one chooses goals and inputs at random; the thrifty one follows a
plan that reaches the long chains of the game (see "the thrifty profile").
At the end the bot prints how often each part of the game was reached over
all games it played (the coverage summary) and how each game ended.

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
    "sabotage by a player": "sein Werk!", "underworld asked": "in die Unterwelt ?",
    "computer poisons": " vergiftet von", "computer devastates": " verwüstet von",
    "computer forges": " fälscht von", "registered": "Ihr Wein wurde angemeldet !",
    "registration refused": "Dies ist nicht möglich !", "blended": "Neue Werte : ",
    "competition wine offered": "Diesen Wein vorstellen ? ", "short of staff": "Zu wenig Personal!",
    "job centre": "Lohn für Lagerarbeiter", "shed": "Erntem.-Zustand :",
    "fertiliser": "Kosten pro %-Düngung", "harvest machines": "Einkaufspreis  :",
    "adulterated wine presented": "aber leider Verpanscht!", "auction": "Weinberg-Auktion in ",
    "auction bid": "Möchten sie um 10000 DM erhöhen?", "inspection": "Es wird nun geprüft",
    "inspection penalty": "Sie haben gepanscht!", "bribe asked": "Wieviel? ",
    "competition": "WETTBEWERB", "yearly accounts": "Ihre Bilanz für das Jahr ",
    "bankruptcy": "bankrott", "promotion": "Ihre Beförderung wird nun fällig.",
    "random event": "Sie haben nun ", "saved": "Speichern war erfolgreich!",
    "loaded": "Laden war erfolgreich!", "player left": " aussteigen?",
    "statistics": "Gesamtausgaben", "score table": "Der Spielstand",
    "seizure": "Es wird soviel gepfändet", "fresh start": "von vorne anfangen !!",
    "federal competition": "BUNDESWETTBEWERB", "state competition": "LANDESWETTBEWERB",
    "auction land awarded": " ha geht an:", "inspection: lot confiscated": " wird beschlagnahmt !",
}
# The random events, each by a line of its screen (also counted in --coverage).
RANDOM_EVENTS = {
    "event: lottery win": "Sie gewinnen im Lotto !", "event: casino loss": "Besuch in der Spielbank.",
    "event: shed repair": "dringend renoviert werden.", "event: coach party": "Bei Ihnen auf dem Weingut",
    "event: neighbour's tractor": "mit dem Trecker Ihr Auto !", "event: vine disease": "an einer Krankheit !",
    "event: thunderstorm": "Gewitter verlieren Sie", "event: burglars": "Einbrecher fanden es in",
    "event: worker steals a barrel": "Ihr Lagerarbeiter machte",
    "event: harvest helper": "Einer Ihrer Erntehelfer", "event: supplier": "Ihr Lieferant liefert",
    "event: light ...": "Durch ein leichtes", "event: tramps": "Ein paar Penner brechen in",
    "event: a mistake of yours": "Durch einen Fehler Ihres", "event: staff": "Sie stellen einen Ihrer",
    "event: surprise inspection": "***  Weinprüfung ***",
    "event: surprise inspection fined, lot confiscated": "Überraschend trifft ein", "event: an offer": "Man bietet Ihnen ein gut ",
    "event: meteorologist": "Ein Meteorologe bietet", "event: drought": "Es gab eine Trockenperiode",
    "event: many ...": "Es gab überraschend viele", "event: overnight": "ber Nacht hat es ganz",
    "event: heat wave": "Überraschende Hitzewelle !",
}
MILESTONES.update(RANDOM_EVENTS)
# What the bot saw happen through its own inputs (Bot.reach), for --coverage.
REACHED = ["must adulterated", "registered legally", "registered illegally", "bottled", "Sekt made",
           "sold at home", "exported to England", "exported to Kanada", "exported to USA",
           "sold in another region", "credit taken", "credit repaid", "trading contract England",
           "trading contract Kanada", "trading contract USA", "advertised", "bribe paid",
           "inspector invited", "inspector not invited"] + [f"title {n}" for n in range(1, 13)] + [
           "double promotion", "final-title ending", "auction won", "state competition won",
           "federal competition won", "computer sabotage with a human above 400"]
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
        self.names = []           # the players' names as entered
        self.estates = {}         # name -> Estate
        self.turn_name = None     # the player of the turn (also through its end)
        self.visit = {}           # what the bot did on the current goal's way
        self.goal_names = []      # the names of the goals still to follow
        self.goal_name = None
        self.competitor = None    # the player choosing a competition wine
        self.want_lot = None      # the lot number a thrifty handler chose
        # What a thrifty handler chose for the screens that follow it.
        self.credit_wanted = None  # the credit to ask for
        self.sugar_to = None       # the Oechsle of a must to sugar up to a Tafelwein
        self.reg_mode = None       # "legal" or "illegal" registration of reg_lot
        self.reg_lot = None
        self.reg_row = {}          # the registration list's row of that lot
        self.bottles_wanted = 0
        self.space_wanted = 0
        self.market = None         # the market menu's item for a sale
        self.sale_amount = None
        self.advert_units = None
        self.bribe_for = None      # the estate of the player the inspector visits
        self.reached_when = None   # (text, part of the game) to count when the text shows
        self.start_save = None     # the name of the late start the game loads first
        self.promotions = 0        # promotion screens since the last main menu
        self.at_final_title = False
        self.federal = False

    # ---- the players ----------------------------------------------------

    def me(self, name=None):
        """The estate of the turn's player."""
        return self.estates.get(self.turn_name)

    def estate(self, name):
        """The estate of the named player (None for no name)."""
        return self.estates.get(name) if name else None

    def name_in(self, text):
        """The player whose name the text shows."""
        for name in sorted(self.names, key=len, reverse=True):
            if re.search(r"(?<![A-Z])" + re.escape(name) + r"(?![A-Z])", text):
                return name
        return None

    def reach(self, name):
        """A part of the game the bot saw happen (counted like the milestones)."""
        self.milestones[name] = self.milestones.get(name, 0) + 1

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
            if self.at_final_title:
                self.end_reason = "the final title"
                self.reach("final-title ending")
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
        self.note_late_game(text)

    def note_late_game(self, text):
        """The parts of the late game that need more than one text to tell."""
        s = self.screen
        if "Hauptmenü:" in text:
            self.promotions = 0
            self.at_final_title = False
            heading = s.find(" in ")
            me = self.estate(self.name_in(heading.s)) if heading is not None else None
            if heading is not None and me is not None:
                title = max((t for t in TITLES if heading.s.startswith(t)), key=len, default=None)
                if title is not None:
                    self.milestones.setdefault(f"title {TITLES.index(title) % 12 + 1}", 0)
                    self.milestones[f"title {TITLES.index(title) % 12 + 1}"] += 1
        if "Ihre Beförderung wird nun fällig." in text:
            self.promotions += 1
            for t in s.fresh:
                if t.s.endswith("nennen !"):
                    title = max((x for x in TITLES if t.s.startswith(x)), key=len, default=None)
                    if title is not None:
                        name = f"title {TITLES.index(title) % 12 + 1}"
                        self.milestones[name] = self.milestones.get(name, 0) + 1
            if self.promotions == 2:
                self.reach("double promotion")
            if "Vorsitzender nennen" in text or "Vorsitzende nennen" in text:
                self.at_final_title = True
        if " ha geht an:" in text and self.name_in(text.split(" ha geht an:", 1)[1]):
            self.reach("auction won")
        if "BUNDESWETTBEWERB" in text:
            self.federal = True
        elif "LANDESWETTBEWERB" in text:
            self.federal = False
        if "Die Ergebnisse : " in text:
            names = {t.x: t.s for t in s.fresh if t.y == 70 and t.x >= 150}
            points = {t.x: int(t.s) for t in s.fresh if t.y == 170 and t.s.strip().lstrip("-").isdigit()}
            if points:
                best = max(points.values())
                winners = [names.get(x, "") for x, v in points.items() if v == best]
                if len(winners) == 1 and self.name_in(winners[0]):
                    self.reach("federal competition won" if self.federal
                               else "state competition won")
        if any(n in text for n in (" vergiftet von", " verwüstet von", " fälscht von")) and any(
                e.score is not None and e.score > 400 for e in self.estates.values()):
            self.reach("computer sabotage with a human above 400")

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
                    self.note_answer(plan)
                    return plan, name
        plan, why = self.generic(s)
        self.note_answer(plan)
        key = why if len(why) < 60 else why[:60] + "…"
        self.coverage[key] = self.coverage.get(key, 0) + 1
        return plan, why

    def note_answer(self, plan):
        """Answers worth counting: the inspector's coffee, taken or not."""
        if self.screen.has("Kaffee einladen?") and self.screen.marker() is not None:
            self.reach("inspector invited" if plan_index(plan, 2) == 0 else "inspector not invited")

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
            matches = [k for k, it in enumerate(stripped) if step != "*" and it == step]
            if not matches:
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
        estate = self.me()
        if estate is not None and estate.thrifty:
            goals = plan_thrifty_turn(self, estate)
            self.goals = [path for _, path in goals]
            self.goal_names = [name for name, _ in goals]
            return
        self.goal_names = []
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
        # A home of the game's own: no save of the person running the bot
        # is listed beside the game's.
        env = dict(os.environ, TALVEK_STATE_DUMP=self.state_dump,
                   HOME=os.path.dirname(self.game_dir))
        env.pop("XDG_DATA_HOME", None)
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
        note_thrifty_screen(self)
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
    if bot.start_save:
        bot.check(loaded is not None, "state after loading the start save not found")
        bot.start_save = None
    else:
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
    bot.names, bot.estates = [], {}
    for p in range(bot.players):
        plan += text_plan(bot.rng.choice(["herr", "frau"])) + ["ENTER"]
        name = ""
        while not name or name in bot.names:
            name = "".join(bot.rng.choice("ABCDEFGHKLMNOPRSTUW") for _ in range(bot.rng.randint(3, 8)))
        plan += text_plan(name) + ["ENTER"]
        profile = bot.args.profile
        if profile == "mixed":
            profile = "thrifty" if bot.rng.random() < 0.6 else "random"
        bot.names.append(name)
        bot.estates[name] = Estate(name, profile == "thrifty")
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
        bot.turn_name = bot.name_in(heading.s)
        me = bot.me()
        if me is not None:
            title = max((t for t in TITLES if heading.s.startswith(t)), key=len, default=None)
            if title is not None:
                me.title = TITLES.index(title) % 12 + 1
            place = [t.s for t in s.fresh if t.x == 50 and t.y == 55]
            if place:
                me.region = place[0].split(" im ")[0].strip()
        bot.competitor = None
        bot.start_turn()
    if bot.months and bot.months_played >= bot.months:
        bot.ending = True
    bot.leaving = False
    bot.goal_menus = set()
    if bot.ending or not bot.goals:
        return menu_plan(6, items.index("Wohnhaus"))
    bot.path = bot.goals.pop(0)
    bot.goal_name = bot.goal_names.pop(0) if bot.goal_names else None
    bot.visit = {}
    bot.want_lot = None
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


# ---- the thrifty profile ----------------------------------------------------
#
# A thrifty player plays to reach the long chains of the game: it plants once
# in spring within its money, hires only the staff the house asks for, reads
# each variety once in autumn and presses it at once (now and then sugaring or
# watering the must first), registers what it pressed (an adulterated must
# illegally, and keeps that wine for the inspector), bottles, makes Sekt,
# sells where a price is shown, borrows and repays, advertises a little, and
# with the second title from July on visits the underworld. Its handlers
# decide on the screen that shows what the decision needs (the bank screen
# for credit, the lists of lots for lot numbers); a player of the random
# profile is played by the handlers above as before.

# The columns of the lists of lots: (heading, number x, {field: x}, row y of slot l).
LISTS = {
    "lots": ("Nr.  Rebe           Weinart", 20,
             {"variety": 65, "class": 180, "age": 312, "barrel": 390, "price": 460, "litres": 530}),
    "bottling": ("Folgende Weine kann man abfüllen", 50,
                 {"variety": 95, "class": 210, "age": 342, "barrel": 420, "litres": 470}),
    "wholesale": ("Nr   Art             Inland", 30,
                  {"class": 65, "p0": 220, "p1": 310, "p2": 400, "p3": 490, "litres": 540}),
    "retail": ("Nr   Art           Rheinpfalz", 30,
               {"class": 65, "p0": 220, "p1": 310, "p2": 400, "p3": 490, "litres": 560}),
    "registration": ("Folgende Weine kann man anmelden", 50,
                     {"variety": 90, "oechsle": 200, "age": 300, "litres": 400, "noble": 530}),
}
REGIONS = ["Rheinpfalz", "Rheinhessen", "Württemberg", "Franken"]
# The least must weight of each class (Tafelwein .. Trockenbeerenauslese) by
# region and variety, as the town hall applies it: the bot asks for a class
# the lot can have instead of guessing.
MIN_OECHSLE = [
    [[60, 60, 72, 85, 95, 125, 150], [60, 60, 78, 85, 100, 125, 150], [60, 60, 72, 85, 100, 125, 150],
     [60, 60, 75, 88, 97, 125, 150], [60, 60, 78, 90, 105, 125, 150], [60, 60, 78, 90, 105, 125, 150]],
    [[57, 57, 70, 78, 85, 120, 150], [62, 62, 73, 85, 95, 120, 150], [62, 62, 73, 85, 92, 120, 150],
     [62, 62, 76, 90, 95, 120, 150], [60, 60, 76, 90, 95, 120, 150], [60, 60, 76, 90, 95, 120, 150]],
    [[57, 57, 72, 85, 95, 124, 150], [60, 60, 72, 85, 95, 124, 150], [57, 57, 72, 85, 95, 124, 150],
     [60, 60, 75, 88, 95, 124, 150], [60, 60, 72, 85, 95, 124, 150], [57, 57, 72, 85, 95, 124, 150]],
    [[60, 60, 76, 85, 100, 125, 150], [60, 60, 76, 85, 100, 125, 150], [60, 60, 76, 85, 100, 125, 150],
     [60, 60, 80, 90, 100, 125, 150], [60, 60, 80, 90, 100, 125, 150], [60, 60, 80, 90, 100, 125, 150]],
]


def region_index(name):
    """0..3 for a region's name as the screens write it, else None."""
    name = (name or "").replace("ue", "ü")
    return REGIONS.index(name) if name in REGIONS else None


def waits_for_praedikat(me, lot, month):
    """Whether a barrel wine that cannot be a Kabinett or better now could
    be one in a later month (older, or in January), before it spoils."""
    if lot.get("age", 0) >= 5:
        return False
    now = class_ladder(me, lot, month)
    later = class_ladder(me, dict(lot, age=max(2, lot.get("age", 0) + 1)),
                         month if month <= 2 or lot.get("variety", "").startswith("Portug") else 1)
    return bool(later) and later[0] >= 2 and (not now or now[0] < 2)


def class_ladder(me, lot, month):
    """The classes (menu indices 0..6) a lot may get, highest first."""
    v = next((k for k, name in enumerate(VARIETIES) if lot.get("variety", "").startswith(name)), None)
    r = region_index(me.region)
    o = lot.get("oechsle", 0)
    if v is None or r is None:
        return [1, 0]
    mins = MIN_OECHSLE[r][v]
    kind = next((k for name, k in me.kind.items() if name.startswith(VARIETIES[v])), 0)
    noble = lot.get("noble") == "Ja"
    in_time = v == 4 or month <= 2
    ladder = []
    for c in range(6, -1, -1):
        if o < mins[c]:
            continue
        if c >= 2 and not (in_time and lot.get("age", 0) > 1):
            continue
        if c in (2, 3) and (kind != 1 or noble):
            continue
        if c == 4 and (kind != 1 or not noble):
            continue
        if c in (5, 6) and (kind != 2 or not noble):
            continue
        ladder.append(c)
    return ladder
# The markets of the wholesale screen's menu, in the order of its items, and
# the column of the list that shows each one's price.
WHOLESALE_MARKETS = [("Im Inland verkaufen", "p0", "home"), ("In Kanada verkaufen", "p2", "Kanada"),
                     ("In England verkaufen", "p1", "England"), ("In den USA verkaufen", "p3", "USA")]
RETAIL_MARKETS = ["In Rhein-Pfalz verkaufen", "In Hessen verkaufen", "In Württemberg verkaufen",
                  "In Franken verkaufen"]
# The litres of a Prädikat wine that the thrifty seller keeps: enough for the
# federal competition (and the state one, which takes a young wine).
COMPETITION_KEEP = 1000
# The Prädikat classes, as prefixes (the lists cut the longer names).
PRAEDIKAT = ("Kabinett", "Spätlese", "Auslese", "Beerenauslese", "Trockenbeere", "Eiswein")


class Estate:
    """What the bot knows of one player's estate, from the screens it saw."""

    def __init__(self, name, thrifty):
        self.name = name
        self.thrifty = thrifty
        self.title = 1
        self.region = None
        self.capital = None
        self.credit = 0
        self.limit = 0
        self.partners = set()
        self.varieties = []       # the varieties this player grows
        self.vines = 0
        self.read = {}            # variety -> the year it was read
        self.lots = {}            # slot -> fields, from the last list of lots seen
        self.adulterated = set()  # slots the bot knows to hold adulterated wine
        self.adulterated_musts = 0  # adulterated musts pressed and not yet registered
        self.reg_attempts = {}    # slot -> legal registrations tried
        self.lot_ids = {}         # slot -> (variety, Oechsle) of the unregistered lot seen there
        self.to_register = False
        self.to_bottle = False
        self.pressed_in = None    # the month of the last pressing
        self.need_bottles = 0
        self.sabotage = False     # this turn's visit to the underworld is meant
        self.score = None         # from the score table
        self.condition = 100      # the vineyard's condition in percent
        self.kind = {}            # variety -> how it was read this year
        self.promotion = False    # borrow so that the cash allows the first promotion
        self.blend = False        # two barrel wines were left for a blend


def parse_list(screen, kind):
    """The rows of a list of lots drawn since the last wait: slot -> fields."""
    heading, number_x, columns = LISTS[kind]
    if not screen.has(heading):
        return None
    rows = {}
    for t in screen.fresh:
        if t.x == number_x and re.fullmatch(r" ?\d{1,2}", t.s) and t.y > 40:
            rows[t.y] = {"slot": int(t.s)}
    by_x = {x: name for name, x in columns.items()}
    for t in screen.fresh:
        if t.y in rows and t.x in by_x:
            rows[t.y][by_x[t.x]] = t.s.strip()
    lots = {}
    for row in rows.values():
        for field in ("age", "price", "litres", "oechsle", "p0", "p1", "p2", "p3"):
            if field in row:
                try:
                    row[field] = int(row[field])
                except ValueError:
                    row[field] = 0
        if "barrel" in row:
            row["barrel"] = {"Ja": True, "Nein": False}.get(row["barrel"])
        lots[row.pop("slot")] = row
    return lots


def read_number(screen, pattern):
    """A number from the texts drawn since the last wait, else from the
    latest text on the screen that shows it (a wheel's wait draws only the
    wheel, the screen around it stays)."""
    m = re.search(pattern, screen.fresh_text())
    if m is None:
        for t in sorted(screen.cells.values(), key=lambda t: -t.seq):
            m = re.search(pattern, t.s)
            if m:
                break
    return int(m.group(1)) if m else None


def thrifty(handler):
    """A handler for players of the thrifty profile; others fall through."""
    def wrapped(bot, s):
        me = bot.me()
        if me is None or not me.thrifty:
            return None
        return handler(bot, s, me)
    wrapped.__name__ = handler.__name__
    return wrapped


def take(bot, name):
    """A choice the bot made on an earlier screen, used once: returns it and
    clears it."""
    value = getattr(bot, name)
    setattr(bot, name, None)
    return value


def note_capital(bot, s):
    me = bot.me()
    if me is None:
        return
    for pattern in (r"Ihr Kapital[^:\d-]*:\s*(-?\d+)", r"^Kapital\s+:\s*(-?\d+) DM",
                    r"Sie verfügen über (-?\d+) DM"):
        for t in s.fresh:
            m = re.search(pattern, t.s)
            if m and not s.has("Steigern Sie nun mit", "Gebot liegt bei"):
                me.capital = int(m.group(1))


def plan_thrifty_turn(bot, me):
    """The visits of a thrifty player's turn, as (name, path) pairs."""
    month, year = bot.month if bot.month else (1, 1975)
    rng = bot.rng
    goals = []
    cash = me.capital if me.capital is not None else 0
    me.sabotage = (me.title >= 2 and month >= 7 and rng.random() < 0.5)
    me.promotion = me.title == 1 and (me.score or 0) > 50 and cash <= 30000
    if me.condition < 90 and rng.random() < 0.7:
        goals.append(("fertilise", ["Schuppen", "Weinberg düngen", "Weinberg düngen"]))
    if (me.sabotage and cash < 52000) or me.promotion or (me.credit == 0 and cash < 15000) \
            or (me.credit > 0 and cash > me.credit + 25000) or rng.random() < 0.08:
        goals.append(("bank", ["Zur Stadt", "Bank"]))
    if month <= 3 and me.vines < 100:
        if not me.varieties:
            pool = VARIETIES[:4] + ["Portugieser", "Trollinger"]
            me.varieties = rng.sample(pool, rng.choice([1, 2, 3, 3]))
            if "Portugieser" not in me.varieties and rng.random() < 0.5:
                me.varieties[0] = "Portugieser"  # registers as Kabinett in any month
        for v in me.varieties:
            goals.append(("plant", ["Weinberg", "Rebsorte anpflanzen", v]))
    if me.to_register and me.pressed_in != bot.month:
        goals.append(("register", ["Zur Stadt", "Rathaus/Amt"]))
    if me.to_bottle:
        goals.append(("warehouse", ["Lagerhaus"]))
    if rng.random() < 0.35:
        goals.append(("sekt", ["Kellerei", "Sekt"]))
    if rng.random() < 0.1:
        goals.append(("cellar book", ["Kellerei", "Kellerbuch"]))
    if me.blend or rng.random() < 0.03:
        me.blend = False
        goals.append(("blend", ["Kellerei", "Wein verpanschen", "Faß-Weine vermischen"]))
    if rng.random() < 0.12:
        goals.append(("advertise", ["Zur Stadt", "Werbebüro"]))
    if rng.random() < 0.5:
        goals.append(("wholesale", ["Zur Stadt", "Großhandel"]))
    if rng.random() < 0.3:
        goals.append(("retail", ["Zur Stadt", "Einzelhandel"]))
    if me.sabotage:
        goals.append(("sabotage", ["Zur Stadt", "Sabotage"]))
    if 8 <= month <= 12:
        for v in me.varieties:
            if me.read.get(v) == year:
                continue
            if rng.random() >= {8: 0.1, 9: 0.4, 10: 0.6, 11: 0.9, 12: 1.0}[month]:
                continue
            kind = rng.choice(["Reife Trauben", "Reife Trauben", "Reife + überreife Trauben",
                               "Überreife Trauben"])
            goals.append(("harvest", ["Weinberg", "Rebsorte lesen", v, "Trauben lesen", kind]))
            r = rng.random()
            if r < 0.15:
                goals.append(("sugar", ["Kellerei", "Wein verpanschen", "Traubenmost anzuckern", v]))
            elif r < 0.25:
                goals.append(("water", ["Kellerei", "Wein verpanschen", "Traubenmost anwässern", v]))
            goals.append(("press", ["Kellerei", "Wein", v]))
            me.read[v] = year
    return goals


@thrifty
def t_bank(bot, s, me):
    """The bank: repay, borrow, sign a contract, or leave."""
    if bot.path:
        return None
    items = [i.strip() for i in s.menu_items(s.marker())]
    if "Kredit aufnehmen" not in items:
        return None
    text = s.fresh_text()
    visit = bot.visit
    cash = read_number(s, r"Ihr Kapital\s*:\s*(-?\d+)")
    credit = read_number(s, r"Lfd\. Kredit\s*:\s*(-?\d+)")
    limit = read_number(s, r"Kreditrahmen\s*:\s*(-?\d+)")
    if cash is None or credit is None:
        return None
    m = re.search(r"Handelspartner in (.*)", text)
    partners = set(m.group(1).replace(",", " ").split()) if m else set()
    last = visit.get("bank")
    if last is not None:
        if last["credit"] == 0 and credit > 0:
            bot.reach("credit taken")
        if last["credit"] > 0 and credit == 0:
            bot.reach("credit repaid")
        for country in partners - last["partners"]:
            bot.reach("trading contract " + country)
    visit["bank"] = {"credit": credit, "partners": partners}
    me.capital, me.credit, me.limit, me.partners = cash, credit, limit or 0, partners
    done = visit.setdefault("bank done", set())

    def choose(item):
        done.add(item)
        return menu_plan(len(items), items.index(item))

    want = 52000 if me.sabotage else 35000 if me.promotion else 15000
    if credit > 0 and cash > credit + max(want, 25000) and not done & {"repay", "Kredit aufnehmen"}:
        done.add("repay")
        return choose("Kredit ganz abbezahlen")
    if credit == 0 and cash < want and (limit or 0) >= 1000 and not done & {"repay", "Kredit aufnehmen"}:
        bot.credit_wanted = max(1000, min(limit, max(want + 8000 - cash, 1000)))
        return choose("Kredit aufnehmen")
    if len(partners) < 3 and bot.rng.random() < 0.4 and "contract" not in done:
        done.add("contract")
        country = bot.rng.choice([c for c in ("England", "Kanada", "USA") if c not in partners])
        return choose({"England": "Mit England handeln", "Kanada": "Mit Kanada handeln",
                       "USA": "Mit den USA handeln"}[country])
    if credit > 0 and bot.rng.random() < 0.05 and "repay" not in done:
        done.add("repay")  # tried even without the cash: nothing happens then
        return choose("Kredit ganz abbezahlen")
    return choose("Zurück")


@thrifty
def t_credit_amount(bot, s, me):
    n = take(bot, "credit_wanted") or bot.rng.randint(1000, 20000)
    return wheel_plan(s.wheel()[0], n)


@thrifty
def t_credit_term(bot, s, me):
    return menu_plan(5, bot.rng.choice([0, 1, 2, 3, 3, 4]) if bot.rng.random() < 0.05
                     else bot.rng.randrange(4))


@thrifty
def t_sure(bot, s, me):
    return menu_plan(2, 0)


@thrifty
def t_plant(bot, s, me):
    """Vines within the money and the land, once."""
    land = read_number(s, r"Ihr Landbesitz\s*:\s*(\d+) ha")
    vines = read_number(s, r"Rebenanzahl\s*:\s*(\d+) Reben")
    cash = read_number(s, r"Ihr Kapital\s*:\s*(-?\d+) DM")
    variety = bot.goal[2] if len(bot.goal) == 3 else None
    price = None
    for t in s.fresh:
        if variety and t.x == 50 and t.y > 205 and t.s.startswith(variety[:8]):
            cell = s.cells.get((420, t.y))
            if cell:
                price = parse_int(cell.s.split()[0])
    if None in (land, vines, cash) or not price:
        return None
    me.capital = cash
    me.vines = vines
    if bot.visit.get("planted"):
        return wheel_plan(4, 0)  # the screen comes again after a planting
    # 200 vines need one harvest helper, 201 two: plant in whole two hundreds.
    share = bot.rng.choice([200, 200, 200, 400]) // max(1, len(me.varieties))
    n = max(0, min(share, 100 * land - vines, (cash - 15000) // price))
    bot.visit["planted"] = n > 0
    if n:
        me.vines += n
        bot.planted.setdefault(bot.current_player, set()).add(variety)
    return wheel_plan(s.wheel()[0], n)


@thrifty
def t_read_grapes(bot, s, me):
    """The first harvest screen: read when the grapes are ripe enough (or
    the year runs out), the kind by how much is overripe; a must too thin
    for a Tafelwein is sugared before it is pressed."""
    if not bot.path or bot.path[0] != "Trauben lesen" or len(bot.goal) < 3:
        return None
    variety = bot.goal[2]
    ripe = read_number(s, r"Reifegrad\s*:\s*(\d+) %")
    over = read_number(s, r"Ueberreifegrad\s*:\s*(\d+) %")
    oechsle = read_number(s, r"Oechslegrad\s*:\s*(\d+)")
    if ripe is None:
        return None
    month = bot.month[0]
    if month < 11 and (ripe < 60 or (oechsle or 0) < 60) and bot.rng.random() < 0.85:
        me.read.pop(variety, None)  # again next month
        bot.path = []
        keep = [k for k, g in enumerate(bot.goals) if len(g) < 3 or g[-1] != variety]
        bot.goals = [bot.goals[k] for k in keep]
        bot.goal_names = [bot.goal_names[k] for k in keep if k < len(bot.goal_names)]
        return menu_plan(2, 1)
    kind = "Reife + überreife Trauben" if (over or 0) >= 20 and bot.rng.random() < 0.5 else "Reife Trauben"
    if (over or 0) >= 40 and bot.rng.random() < 0.3:
        kind = "Überreife Trauben"
    bot.path = ["Trauben lesen", kind]
    me.kind[variety] = {"Reife Trauben": 1, "Überreife Trauben": 2}.get(kind, 3)
    if oechsle and oechsle < 62 and not any(len(g) > 2 and g[2].startswith("Traubenmost") and g[-1] == variety
                                            for g in bot.goals):
        at = next((k for k, g in enumerate(bot.goals) if g[:2] == ["Kellerei", "Wein"]), len(bot.goals))
        bot.goals.insert(at, ["Kellerei", "Wein verpanschen", "Traubenmost anzuckern", variety])
        bot.goal_names.insert(at, "sugar")
        bot.sugar_to = oechsle
    return menu_plan(2, 0)


@thrifty
def t_fertilise(bot, s, me):
    cond = read_number(s, r"Weinbergzustand in % :\s*(\d+)")
    price = read_number(s, r"Kosten pro %-Düngung :\s*(\d+)")
    cash = read_number(s, r"Kapital in DM\s*:\s*(-?\d+)")
    if cond is None or price is None or cash is None:
        return None
    me.condition = cond
    n = min(99, 100 - cond)
    if price and n * price > cash - 5000:
        n = max(0, (cash - 5000) // price)
    return wheel_plan(s.wheel()[0], n)


@thrifty
def t_yes(bot, s, me):
    return menu_plan(2, 0)


@thrifty
def t_adulterate_pct(bot, s, me):
    low = take(bot, "sugar_to")
    if low and s.has("Anzuckern"):
        need = -(-(63 - low) * 100 // max(1, low))  # the percent that lifts it to 63 degrees
        return wheel_plan(s.wheel()[0], min(100, max(1, need)))
    return wheel_plan(s.wheel()[0], bot.rng.choice([5, bot.rng.randint(12, 40), bot.rng.randint(12, 40)]))


@thrifty
def t_adulterated(bot, s, me):
    pct = read_number(s, r"Panschwert\s*:\s*(\d+) %")
    if pct:
        me.adulterated_musts += 1
        bot.reach("must adulterated")
    return ["ENTER"]


@thrifty
def t_registration(bot, s, me):
    """The town hall: each listed lot once per visit, an adulterated must
    illegally (the one whose class dialog opens is it), the rest legally."""
    if bot.path:
        return None
    lots = parse_list(s, "registration")
    if lots is None:
        return None
    cash = read_number(s, r"Ihr Kapital\s*:\s*(-?\d+) DM")
    if cash is not None:
        me.capital = cash
    tried = bot.visit.setdefault("registration tried", set())
    bot.reg_mode = None
    for l, lot in lots.items():  # a slot with another wine than before holds a new lot
        ident = (lot.get("variety"), lot.get("oechsle"))
        if me.lot_ids.get(l) != ident:
            me.lot_ids[l] = ident
            me.reg_attempts.pop(l, None)
            me.adulterated.discard(l)
    if not lots and me.pressed_in != bot.month:
        me.to_register = False
    if me.adulterated_musts > 0:
        for l in sorted(lots):
            if ("illegal", l) not in tried:
                tried.add(("illegal", l))
                bot.want_lot, bot.reg_mode, bot.reg_lot = l, "illegal", l
                bot.reg_row = lots[l]
                return menu_plan(3, 1)
    for l in sorted(lots):
        if waits_for_praedikat(me, lots[l], bot.month[0]) and (
                bot.rng.random() < 0.85 or lots[l].get("noble") == "Ja"):
            continue  # a Prädikat needs an older wine, and January or February
        if ("legal", l) not in tried and l not in me.adulterated:
            tried.add(("legal", l))
            bot.want_lot, bot.reg_mode, bot.reg_lot = l, "legal", l
            bot.reg_row = lots[l]
            return menu_plan(3, 0)
    return menu_plan(3, 2)


@thrifty
def t_register_class(bot, s, me):
    """The class dialog: an illegal registration as Qualitätswein b.A.; a
    legal one from the highest class the lot may have down to Tafelwein."""
    mode, l = bot.reg_mode, bot.reg_lot
    if mode is None:
        return None
    bot.want_answer = True
    if mode == "illegal":
        me.adulterated.add(l)
        me.adulterated_musts = max(0, me.adulterated_musts - 1)
        bot.reached_when = ("Ihr Wein wurde angemeldet !", "registered illegally")
        return menu_plan(10, bot.rng.choice([1, 1, 0]))
    k = me.reg_attempts.get(l, 0)
    me.reg_attempts[l] = k + 1
    ladder = class_ladder(me, bot.reg_row, bot.month[0])
    if k >= len(ladder):
        return menu_plan(10, 9)  # "Nicht anmelden"
    bot.reached_when = ("Ihr Wein wurde angemeldet !", "registered legally")
    return menu_plan(10, ladder[k])


@thrifty
def t_register_yes(bot, s, me):
    return menu_plan(2, 0)


@thrifty
def t_registered(bot, s, me):
    me.to_bottle = True
    return ["ENTER"]


@thrifty
def t_warehouse(bot, s, me):
    """The warehouse: bottles when the bottling list asked for them, then
    the bottling, now and then a little barrel space, then away."""
    if bot.path:
        return None
    items = [i.strip() for i in s.menu_items(s.marker())]
    if "Weine abfüllen" not in items:
        return None
    cash = read_number(s, r"Kapital\s*:\s*(-?\d+) DM")
    bottles = read_number(s, r"Flaschen\s*:\s*(\d+) Stück")
    space = read_number(s, r"Speicherplatz\s*:\s*(\d+) Liter")
    ready = read_number(s, r"Abfüllbare Weine :\s*(\d+)")
    if cash is not None:
        me.capital = cash
    done = bot.visit.setdefault("warehouse done", set())
    if me.need_bottles > 0 and "bottles" not in done:
        done.add("bottles")
        bot.bottles_wanted = me.need_bottles
        me.need_bottles = 0
        return menu_plan(5, items.index("Flaschen ankaufen"))
    if ready and "bottle" not in done:
        done.add("bottle")
        return menu_plan(5, items.index("Weine abfüllen"))
    if ready and "bottles" in done and "bottle again" not in done:
        done.add("bottle again")
        return menu_plan(5, items.index("Weine abfüllen"))
    if not ready:
        me.to_bottle = False
    if cash and cash > 60000 and space is not None and space < 4000 and "space" not in done \
            and bot.rng.random() < 0.2:
        done.add("space")
        bot.space_wanted = 500
        return menu_plan(5, items.index("Lagerplatz ankaufen"))
    return menu_plan(5, items.index("Zurück"))


@thrifty
def t_buy(bot, s, me):
    """Bottles for the wine to bottle, or a little barrel space."""
    if s.has("Preis für 10 Flaschen"):
        n = bot.bottles_wanted
        bot.bottles_wanted = 0
        return wheel_plan(s.wheel()[0], (n + 19) // 10 * 10)
    if s.has("Preis pro Liter"):
        n = bot.space_wanted
        bot.space_wanted = 0
        return wheel_plan(s.wheel()[0], n)
    return None


@thrifty
def t_bottling(bot, s, me):
    lots = parse_list(s, "bottling")
    if lots is None:
        return None
    bottles = read_number(s, r"Flaschenanzahl :\s*(\d+)") or 0
    tried = bot.visit.setdefault("bottling tried", set())
    for l in tried:
        if l in lots and lots[l].get("barrel") is False:
            bot.reach("bottled")
            tried.discard(l)
            break
    ready = [l for l, lot in lots.items() if lot.get("barrel") and lot["litres"] > 0
             and lot.get("class") not in ("unangemeldet!", "")]
    if len(ready) >= 2 and "blend later" not in tried and bot.rng.random() < 0.3:
        tried.add("blend later")
        me.blend = True
        return wheel_plan(2, 0)
    for l, lot in sorted(lots.items()):
        if lot.get("barrel") and lot.get("class") not in ("unangemeldet!", "") and lot["litres"] > 0 \
                and ("bottling", l) not in tried:
            if lot["litres"] > bottles:
                me.need_bottles = lot["litres"] - bottles
                me.to_bottle = True
                tried.add(("bottling", l))
                return wheel_plan(2, 0)
            tried.add(("bottling", l))
            tried.add(l)
            return wheel_plan(2, l)
    return wheel_plan(2, 0)


def sellable(lots, columns):
    return [(l, lot) for l, lot in sorted(lots.items())
            if lot.get("litres", 0) > 0 and any(lot.get(c, 0) > 0 for c in columns)]


@thrifty
def t_sales_list(bot, s, me):
    """Wholesale and retail: each lot with a price once per visit, at its best
    market (a country only with a contract, a region only if not the own)."""
    if bot.path:
        return None
    kind = "wholesale" if s.has(LISTS["wholesale"][0]) else "retail" if s.has(LISTS["retail"][0]) else None
    if kind is None:
        return None
    lots = parse_list(s, kind)
    sold = bot.visit.setdefault("sold", {})
    for l, (litres, what) in list(sold.items()):
        if l in lots and lots[l]["litres"] < litres:
            bot.reach(what)
        del sold[l]
    for l, lot in sellable(lots, ["p0", "p1", "p2", "p3"]):
        if l in me.adulterated and bot.rng.random() < 0.9:
            continue  # kept for the inspector
        if ("sale", kind, l) in bot.visit:
            continue
        # a Prädikat wine keeps enough for the competitions
        keep = COMPETITION_KEEP if lot.get("class", "").startswith(PRAEDIKAT) else 0
        if lot["litres"] <= keep:
            continue
        bot.visit[("sale", kind, l)] = True
        if kind == "wholesale":
            markets = [(k, what) for k, (item, col, what) in enumerate(WHOLESALE_MARKETS)
                       if lot[col] > 0 and (what == "home" or what in me.partners)]
            if not markets:
                continue
            k, what = bot.rng.choice(markets)
            bot.market = k
            label = "sold at home" if what == "home" else "exported to " + what
        else:
            own = region_index(me.region)
            markets = [r for r in range(4) if lot["p%d" % r] > 0 and r != own]
            if not markets:
                continue
            bot.market = bot.rng.choice(markets)
            label = "sold in another region"
        bot.want_lot = l
        n = lot["litres"] - keep
        bot.sale_amount = n if bot.rng.random() < 0.7 else bot.rng.randint(1, n)
        sold[l] = (lot["litres"], label)
        return menu_plan(2, 0)
    return menu_plan(2, 1)


@thrifty
def t_market(bot, s, me):
    market = take(bot, "market")
    return None if market is None else menu_plan(4, market)


@thrifty
def t_sale_amount(bot, s, me):
    n = take(bot, "sale_amount")
    return None if n is None else wheel_plan(s.wheel()[0], n)


@thrifty
def t_sekt_list(bot, s, me):
    """A bottled lot with a price that is not Sekt yet, sometimes."""
    if bot.path:
        return None
    lots = parse_list(s, "lots")
    if lots is None:
        return None
    me.lots = lots
    asked = bot.visit.setdefault("sekt asked", set())
    for l in asked:
        if lots.get(l, {}).get("class") == "Sekt":
            bot.reach("Sekt made")
    asked.clear()
    candidates = [l for l, lot in sorted(lots.items())
                  if lot.get("barrel") is False and lot.get("price", 0) > 0 and lot["litres"] > 0
                  and lot.get("class") != "Sekt" and ("sekt", l) not in bot.visit
                  and not (lot.get("class", "").startswith(PRAEDIKAT) and lot.get("age", 0) < 3)]
    if candidates and bot.rng.random() < 0.8:
        l = bot.rng.choice(candidates)
        bot.visit[("sekt", l)] = True
        asked.add(l)
        bot.want_lot = l
        return menu_plan(2, 0)
    return menu_plan(2, 1)


@thrifty
def t_blend_pick(bot, s, me):
    """Choosing a barrel wine to blend: two registered barrel wines of one
    colour from the list, or none."""
    items = [i.strip() for i in s.menu_items(s.marker())]
    lots = parse_list(s, "lots")
    if "zurück" not in items or lots is None:
        return None
    picked = bot.visit.setdefault("blend", [])
    colour = lambda lot: next((k for k, v in enumerate(VARIETIES) if lot.get("variety", "").startswith(v)), 9) // 3
    ready = [l for l, lot in sorted(lots.items()) if lot.get("barrel") and lot["litres"] > 0
             and lot.get("class") not in ("unangemeldet!", "") and l not in me.adulterated and l not in picked]
    if picked:
        ready = [l for l in ready if colour(lots[l]) == colour(lots[picked[0]])]
    if not ready or len(picked) >= 2:
        return menu_plan(2, 1)
    picked.append(ready[0])
    bot.want_lot = ready[0]
    return menu_plan(2, 0)


@thrifty
def t_lot_number(bot, s, me):
    l = take(bot, "want_lot")
    return None if l is None else wheel_plan(2, l)


@thrifty
def t_advertising(bot, s, me):
    if bot.path:
        return None
    items = [i.strip() for i in s.menu_items(s.marker())]
    if "Lokale Plakate" not in items:
        return None
    cash = read_number(s, r"Ihr Kapital\s*:\s*(-?\d+) DM")
    booked = bot.visit.get("advert")
    if booked is not None:
        if any(t.x == 50 and t.s == "*" and t.y == 60 + 15 * booked for t in s.fresh):
            bot.reach("advertised")
        bot.visit["advert"] = -1
        return menu_plan(len(items), items.index("Zurück"))
    k = bot.rng.choice([0, 0, 1, 1, 2, 3]) if cash and cash > 20000 else 0
    bot.visit["advert"] = k
    bot.advert_units = {0: bot.rng.randint(280, 900), 1: bot.rng.randint(9, 20),
                        2: bot.rng.randint(1, 25), 3: bot.rng.randint(1, 4)}[k]
    return menu_plan(len(items), k)


@thrifty
def t_advert_units(bot, s, me):
    n = take(bot, "advert_units")
    return None if n is None else wheel_plan(s.wheel()[0], n)


@thrifty
def t_underworld(bot, s, me):
    return menu_plan(2, 0 if me.sabotage else 1)


@thrifty
def t_sabotage_actions(bot, s, me):
    items = [i.strip() for i in s.menu_items(s.marker())]
    if len(items) != 4:
        return None
    done = bot.visit.setdefault("sabotage done", 0)
    free = [k for k in range(3) if not items[k].endswith("*")]
    if done or not free:
        return menu_plan(4, 3)
    bot.visit["sabotage done"] = 1
    return menu_plan(4, bot.rng.choice(free))


@thrifty
def t_victim(bot, s, me):
    items = [i.strip() for i in s.menu_items(s.marker())]
    others = [k for k, it in enumerate(items) if it != "Keinen"]
    return menu_plan(len(items), bot.rng.choice(others) if others else 0)


@thrifty
def t_agent_fee(bot, s, me):
    return wheel_plan(s.wheel()[0], bot.rng.choice([500, 1500, 3000, bot.rng.randint(1000, 20000)]))


def inspected(bot):
    """The estate of the player whose heading the screen shows, else the
    player of the turn just ended."""
    return bot.estate(bot.name_in(bot.screen.fresh_text())) or bot.me()


def t_coffee(bot, s):
    me = inspected(bot)
    if me is None or not me.thrifty:
        return None
    bot.bribe_for = me
    return menu_plan(2, 0 if bot.rng.random() < 0.4 else 1)


def t_bribe(bot, s):
    me = bot.bribe_for
    if me is None or not me.thrifty:
        return None
    n = bot.rng.choice([0, bot.rng.randint(100, 5000), bot.rng.randint(5000, 200000)])
    if n:
        bot.reach("bribe paid")
    return wheel_plan(s.wheel()[0], n)


def t_auction(bot, s):
    """Joins and raises a vineyard auction while the bid stays under a
    tenth of the bidder's cash (the rich estates of the late starts win)."""
    heading = [t.s for t in s.fresh if t.y == 235]
    me = bot.estate(bot.name_in(heading[-1])) if heading else None
    if me is None or not me.thrifty:
        return None
    cash = read_number(s, r"Ihr Kapital: (-?\d+) DM")
    bid = read_number(s, r"Gebot liegt bei (\d+) DM")
    if bid is None:
        bid = read_number(s, r"Zum Preis von (\d+) DM") or 0
    join = cash is not None and bid * 10 < cash
    return menu_plan(2, 0 if join else 1)


def t_competition_lot(bot, s):
    """A Prädikat wine of the list that may enter (the state competition's
    first the young ones, the federal one's first those with a price), else
    none; now and then first a wine it knows to be adulterated."""
    me = bot.estate(bot.competitor)
    lots = parse_list(s, "lots")
    if me is None or not me.thrifty or lots is None:
        return None
    tried = bot.visit.setdefault("competition tried", set())
    for l in sorted(me.adulterated):
        if lots.get(l, {}).get("barrel") is False and l not in tried and bot.rng.random() < 0.5:
            tried.add(l)
            return wheel_plan(2, l)  # refused as adulterated, then asked again
    entries = [l for l, lot in sorted(lots.items())
               if lot.get("barrel") is False and lot.get("class", "").startswith(PRAEDIKAT)
               and lot["litres"] >= (1000 if bot.federal else 500) and l not in tried]
    if bot.federal:
        entries.sort(key=lambda l: lots[l].get("price", 0) == 0)
    else:
        entries.sort(key=lambda l: lots[l].get("age", 0) >= 3)
    if entries:
        tried.add(entries[0])
        return wheel_plan(2, entries[0])
    return wheel_plan(2, 0)


def t_present(bot, s):
    """The wine the thrifty player chose for a competition is presented."""
    me = bot.estate(bot.competitor)
    return menu_plan(2, 0) if me is not None and me.thrifty else None


def note_thrifty_screen(bot):
    """What every screen tells the bot of the estate of the turn's player."""
    s = bot.screen
    note_capital(bot, s)
    if s.has("Wählen Sie nun bitte einen Wein"):
        heading = [t.s for t in s.fresh if t.x == 50 and t.y == 50]
        bot.competitor = bot.name_in(heading[0]) if heading else None
        bot.visit.pop("competition tried", None)  # each competition is a choice of its own
    elif s.has("Die Ergebnisse : "):
        bot.competitor = None
    if s.has("Weinbergszustand liegt bei"):
        hit = bot.estate(bot.name_in(s.fresh_text()))
        cond = read_number(s, r"Weinbergszustand liegt bei (\d+)%")
        if hit is not None and cond is not None:
            hit.condition = cond
    if s.has("Der Spielstand"):
        texts = [t.s for t in s.fresh]
        if "Punkte : " in [t.strip() + " " for t in texts]:
            k = [t.strip() for t in texts].index("Punkte :")
            names = [t for t in texts[1:k]]
            values = texts[k + 1:k + 1 + len(names)]
            for name, value in zip(names, values):
                hit = bot.estate(bot.name_in(name))
                if hit is not None and value.strip().lstrip("-").isdigit():
                    hit.score = int(value)
    me = bot.me()
    if me is None:
        return
    if s.has("Bepflanztes Land"):
        vines = read_number(s, r"Bepflanztes Land\s*:\s*(\d+)")
        me.vines = me.vines if vines is None else vines
    if s.has("bankrott"):
        hit = bot.estate(bot.name_in(s.fresh_text()))
        if hit is not None:
            hit.vines = 0 if s.has("völlig bankrott") else hit.vines // 2
    if s.has("Gekelterte Menge :"):
        me.to_register = True
        me.pressed_in = bot.month
    when = bot.reached_when
    if when and s.has(when[0]):
        bot.reach(when[1])
        bot.reached_when = None
    elif when and s.has("Dies ist nicht möglich !", "nicht genug Bargeld"):
        bot.reached_when = None
    lots = parse_list(s, "lots")
    if lots is not None:
        me.lots = lots
        if any(lot.get("barrel") and lot.get("class") == "unangemeldet!" and lot.get("litres", 0) > 0
               for lot in lots.values()):
            me.to_register = True
        if any(lot.get("barrel") and lot.get("class") not in ("unangemeldet!", "")
               and lot.get("litres", 0) > 0 for lot in lots.values()):
            me.to_bottle = True
        for l in list(me.adulterated):
            if lots.get(l, {}).get("litres", 0) == 0:
                me.adulterated.discard(l)  # sold, confiscated or spoilt


THRIFTY_HANDLERS = [
    ("thrifty: bank", menu_with("Kreditrahmen"), t_bank),
    ("thrifty: credit amount", wheel_with("Wieviel aufnehmen"), t_credit_amount),
    ("thrifty: credit term", menu_with("Laufzeit wählen"), t_credit_term),
    ("thrifty: contract", menu_with("Sicher?"), t_sure),
    ("thrifty: planting", lambda bot, s: s.wheel() is not None and s.wheel()[2] == 305
     and s.has("Wieviel kaufen ?"), t_plant),
    ("thrifty: press the maximum", menu_with("Maximum keltern?"), t_yes),
    ("thrifty: read?", menu_with(" Trauben lesen"), t_read_grapes),
    ("thrifty: fertilise by", wheel_with("Wieviel % düngen?"), t_fertilise),
    ("thrifty: adulterate by", wheel_with("Um wieviel % "), t_adulterate_pct),
    ("thrifty: adulterate?", menu_with("Wirklich Panschen"), t_yes),
    ("thrifty: adulterated", fresh_has("Panschwert"), t_adulterated),
    ("thrifty: registration", menu_with("Wein legal anmelden"), t_registration),
    ("thrifty: class", menu_with("Nicht anmelden"), t_register_class),
    ("thrifty: register?", menu_with("Anmelden? "), t_register_yes),
    ("thrifty: registered", fresh_has("Ihr Wein wurde angemeldet !"), t_registered),
    ("thrifty: warehouse", menu_with("Abfüllbare Weine"), t_warehouse),
    ("thrifty: buy", wheel_with("Wieviel kaufen"), t_buy),
    ("thrifty: bottling", wheel_with("Welche Nummer abfüllen"), t_bottling),
    ("thrifty: sales list", menu_with("Wein verkaufen"), t_sales_list),
    ("thrifty: market", menu_with("Im Inland verkaufen", "In Rhein-Pfalz verkaufen"), t_market),
    ("thrifty: sale amount", wheel_with("Wieviel verkaufen"), t_sale_amount),
    ("thrifty: Sekt?", menu_with("Sekt herstellen? "), t_yes),
    ("thrifty: Sekt list", menu_with("Sekt herstellen"), t_sekt_list),
    ("thrifty: advertising", menu_with("Ihre Werbemaßnahmen:"), t_advertising),
    ("thrifty: advertising units", wheel_with("Wieviel Lokale", "Wieviel Überregionale Zeitung"),
     t_advert_units),
    ("thrifty: underworld?", menu_with("in die Unterwelt ?"), t_underworld),
    ("thrifty: sabotage action", menu_with("möglichen Aktionen :"), t_sabotage_actions),
    ("thrifty: victim", menu_with("Wen Sabotieren?"), t_victim),
    ("thrifty: agent's fee", wheel_with("Der Agent will Geld :"), t_agent_fee),
    ("thrifty: coffee?", menu_with("Kaffee einladen?"), t_coffee),
    ("thrifty: auction", menu_with("Steigern Sie nun mit ?", "Möchten sie um 10000 DM erhöhen?"), t_auction),
    ("thrifty: bribe", wheel_with("Wieviel? "), t_bribe),
    ("thrifty: competition wine", lambda bot, s: bot.competitor is not None and s.wheel() is not None
     and s.has("Welche Nummer ?"), t_competition_lot),
    ("thrifty: present the wine", menu_with("Diesen Wein vorstellen ? "), t_present),
    ("thrifty: blend: which", menu_with("Nähere Informationen"), t_blend_pick),
    ("thrifty: blend?", menu_with("Diesen Wein vermischen?"), t_yes),
    ("thrifty: lot number", wheel_with("Nummer"), t_lot_number),
]


HANDLERS = THRIFTY_HANDLERS + [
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


# ---- late starts -------------------------------------------------------------
#
# A game from January 1975 seldom reaches a high title, so a share of the
# games (--late) starts by loading a save made for the purpose: the golden
# save SPIEL3.TVK (one player, Herr EMIL, end of November 1975, a bottled
# Tafelwein in the cellar) with the estate's fields raised. The yearly
# accounts of December 1975 come at once, with the promotions the score
# allows. The offsets are those of the save record's field table
# (src/save/save_record.cpp); every field here is one slot's value.
LATE_BASE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden", "saves",
                         "SPIEL3.TVK")
LATE_RECORD_SIZE = 17610
LATE_FIELDS = {  # name -> (offset of slot 1, bytes, struct format)
    "year": (2, 2, "<h"), "nextFederalCompetitionYear": (4, 2, "<h"),
    "harvestHelpers": (594, 2, "<h"), "harvestMachines": (810, 2, "<h"),
    "machineCondition": (818, 1, "<B"),
    "score": (38, 2, "<h"), "creditLimit": (658, 4, "<i"), "bottles": (822, 4, "<i"),
    "titleLevel": (14158, 1, "<B"), "landOwned": (14162, 2, "<h"),
    "storageSpace": (14170, 4, "<i"), "capital": (17590, 4, "<i"),
}
# The cellar is saved lot by lot, the four slots of a lot together: lot l of
# slot 1 is at offset + 4 * (l - 1) * bytes.
LATE_LOT_FIELDS = {
    "oechsle": (14950, 1, "<B"), "qualityClass": (15030, 1, "<B"), "ageMonths": (15270, 2, "<h"),
    "litres": (15430, 4, "<i"), "storageKind": (15750, 1, "<B"), "variety": (15830, 1, "<B"),
    "qualityPoints": (15910, 1, "<B"), "priceHome": (17430, 2, "<h"),
    "adulterationKind": (14790, 1, "<B"), "adulterationDegree": (14870, 1, "<B"),
    "colour": (15110, 1, "<B"), "nobleRot": (15190, 1, "<B"), "harvestKind": (15990, 1, "<B"),
}
# Six bottled Prädikat wines in the free lots 3 to 8, priced and old enough
# for the federal competition, which LATE_CELLAR_YEAR brings to March 1976.
LATE_CELLAR = {
    lot: {"oechsle": 100 + 5 * lot, "qualityClass": cls, "ageMonths": 36, "litres": 20_000,
          "storageKind": 1, "variety": 1, "qualityPoints": 25, "priceHome": 40}
    for lot, cls in zip(range(3, 9), (3, 4, 5, 6, 7, 5))
}
LATE_CELLAR_YEAR = 1976  # nextFederalCompetitionYear
# A harvest machine and helpers to drive it (one of them may sink it in a ditch).
LATE_MACHINES = {"harvestMachines": 1, "harvestHelpers": 5, "machineCondition": 100}
LATE_STARTS = {
    # title 4 with 560 points: promoted four times at once (to 8); above 400
    # points the computer estates may sabotage.
    "promotions": {"titleLevel": 4, "score": 560, "capital": 400_000, "storageSpace": 60_000,
                   "bottles": 100_000, "landOwned": 40, **LATE_MACHINES},
    # title 8 with 800 points: two promotions, then the titles 10 and 11.
    "director": {"titleLevel": 8, "score": 800, "capital": 800_000, "storageSpace": 100_000,
                 "bottles": 200_000, "landOwned": 60, **LATE_MACHINES},
    # November 1976, a year on: the new wine of lot 10 (a Riesling read
    # overripe, with noble rot, pressed in October) may be registered as a
    # Trockenbeerenauslese in January and, bottled then, enter the state
    # competition of March 1977 (the federal one comes in the same March).
    # Lot 9 is an adulterated Qualitätswein b.A., bottled: a competition
    # refuses it.
    "vintage": {"year": 1976, "nextFederalCompetitionYear": 1977, "titleLevel": 5, "score": 500,
                "capital": 600_000, "storageSpace": 80_000, "bottles": 150_000, "landOwned": 30,
                **LATE_MACHINES},
    # title 11 with 990 points: promoted to the last title, and with it the
    # final-title ending in December 1975 (no LATE_CELLAR here).
    "final": {"titleLevel": 11, "score": 990, "capital": 300_000},
    # title 11 with 900 points: plays on at the top, rich enough for auctions
    # (an estate above 50 ha may not bid).
    "chairman": {"titleLevel": 11, "score": 900, "capital": 3_000_000, "storageSpace": 200_000,
                 "bottles": 300_000, "landOwned": 40, **LATE_MACHINES},
    # deep in debt: the bank seizes what there is and the estate starts afresh
    # (no LATE_CELLAR: its wines would pay the debt).
    "bankrupt": {"titleLevel": 6, "score": 460, "capital": -900_000, "creditLimit": 0},
}
# Lots of a late start beyond LATE_CELLAR, and what its player knows of them
# (as if it had pressed and adulterated them itself).
LATE_LOTS = {
    "vintage": {
        9: {"oechsle": 80, "qualityClass": 2, "ageMonths": 6, "litres": 3_000, "storageKind": 1,
            "variety": 2, "colour": 1, "qualityPoints": 3, "priceHome": 6,
            "adulterationKind": 1, "adulterationDegree": 15},
        10: {"oechsle": 200, "qualityClass": 0, "ageMonths": 1, "litres": 5_000, "storageKind": 2,
             "variety": 1, "colour": 1, "nobleRot": 1, "harvestKind": 2},
    },
}
LATE_KNOWN = {"vintage": {"adulterated": {9}, "kind": {"Riesling": 2}, "to_register": True}}


def write_late_save(target, start, base=LATE_BASE):
    """Writes the late start START (a name of LATE_STARTS) as a save; returns
    (player count, names, (month, year)) of the saved game."""
    import struct
    record = bytearray(open(base, "rb").read())
    if len(record) != LATE_RECORD_SIZE:
        raise SystemExit(f"{base}: not a save ({len(record)} bytes)")
    fields = dict(LATE_STARTS[start])
    lots = dict(LATE_LOTS.get(start, {}))
    if start not in ("final", "bankrupt"):
        lots.update(LATE_CELLAR)
        fields.setdefault("nextFederalCompetitionYear", LATE_CELLAR_YEAR)
    for name, value in fields.items():
        offset, size, fmt = LATE_FIELDS[name]
        struct.pack_into(fmt, record, offset, value)  # slot 1
    for lot, values in lots.items():
        for name, value in values.items():
            offset, size, fmt = LATE_LOT_FIELDS[name]
            struct.pack_into(fmt, record, offset + 4 * (lot - 1) * size, value)
    with open(target, "wb") as f:
        f.write(record)
    count = record[0]
    names = [record[550 + 9 * a + 1:550 + 9 * a + 1 + record[550 + 9 * a]].decode("ascii").strip()
             for a in range(count)]
    return count, names, (struct.unpack_from("<h", record, 6)[0], struct.unpack_from("<h", record, 2)[0])


def late_start_for(args, seed):
    """The late start of this seed's game, or None for a game from 1975."""
    if args.late_start:
        return args.late_start
    if args.late <= 0 or random.Random(seed * 104729).random() >= args.late:
        return None
    return sorted(LATE_STARTS)[seed % len(LATE_STARTS)]


def play_game(args, seed, players, months):
    root = tempfile.mkdtemp(prefix=f"talvek-bot-{seed}-")
    try:
        game_dir = make_game_dir(args.game_dir or os.path.join(os.path.dirname(args.binary), "TALVEK"), root)
        start = late_start_for(args, seed)
        if start:
            players, names, month = write_late_save(os.path.join(game_dir, "SPIEL9.TVK"), start)
        bot = Bot(args, seed, players, months, game_dir, None)
        if start:
            bot.start_save, bot.reload, bot.slot = start, True, 9
            bot.month, bot.names = month, names
            bot.saved_at = (0, month)
            bot.estates = {n: Estate(n, args.profile != "random") for n in names}
            known = LATE_KNOWN.get(start, {})
            for e in bot.estates.values():
                e.score, e.title = LATE_STARTS[start]["score"], LATE_STARTS[start]["titleLevel"]
                e.adulterated |= known.get("adulterated", set())
                e.kind.update(known.get("kind", {}))
                e.to_register = known.get("to_register", e.to_register)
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
        late = f" from the late start {start}," if start else ""
        print(f"seed {seed}:{late} {players} player(s), {bot.months_played} months to "
              f"{fmt_month(bot.month)}, {bot.waits} inputs, {took:.1f} s, {bot.end_reason}: ok",
              flush=True)
        if args.coverage:
            print("  players: " + ", ".join(
                f"{e.name} ({'thrifty' if e.thrifty else 'random'}, title {e.title}, score {e.score})"
                for e in bot.estates.values()))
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
    ok, bot = play_game(args, seed, players, args.months)
    profiles = "".join("t" if e.thrifty else "r" for e in bot.estates.values())
    return ok, dict(bot.milestones), (seed, players, profiles, bot.months_played, fmt_month(bot.month),
                                      bot.end_reason if ok else "FAILED")


def print_coverage(results):
    """The parts of the game reached over all games: times seen, and in how
    many games."""
    totals, games = {}, {}
    for _, milestones, _ in results:
        for name, n in milestones.items():
            totals[name] = totals.get(name, 0) + n
            games[name] = games.get(name, 0) + 1
    print(f"coverage over {len(results)} games (times seen, games):")
    names = list(MILESTONES) + sorted(n for n in totals if n not in MILESTONES)
    for name in names:
        if name in totals:
            print(f"  {name}: {totals[name]} ({games[name]})")
    missing = [n for n in list(MILESTONES) + list(REACHED) if n not in totals]
    print("  never reached: " + (", ".join(missing) if missing else "-"))
    ends = {}
    for _, _, (seed, players, profiles, months, month, end) in results:
        ends.setdefault(end, []).append(seed)
    for end, seeds in sorted(ends.items()):
        print(f"  {len(seeds)} game(s) ended: {end} (seeds {', '.join(map(str, seeds))})")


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
    ap.add_argument("--profile", choices=["mixed", "random", "thrifty"], default="mixed",
                    help="how the players play: random inputs, the thrifty strategy, or each "
                         "player one of the two by the seed (mixed)")
    ap.add_argument("--late", type=float, default=0.0,
                    help="the share of the games that start by loading a late start (0..1)")
    ap.add_argument("--late-start", choices=sorted(LATE_STARTS), default=None,
                    help="every game starts by loading this late start")
    ap.add_argument("--verbose", action="store_true", help="print every screen and input")
    ap.add_argument("--keep-scripts", action="store_true",
                    help="write the input script of every game, not only of failed ones")
    ap.add_argument("--coverage", action="store_true", help="print the handlers used")
    args = ap.parse_args()
    seeds = parse_seeds(args.seeds) if args.seeds else [args.seed if args.seed is not None else 1]
    games = [(seed, args.players or (seed % 4) + 1) for seed in seeds]
    results = []
    if args.jobs > 1:
        with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
            results = list(pool.map(run_one, [(args, seed, players) for seed, players in games]))
    else:
        results = [run_one((args, seed, players)) for seed, players in games]
    failed = sum(not ok for ok, _, _ in results)
    print_coverage(results)
    print(f"{len(seeds) - failed} of {len(seeds)} games passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
