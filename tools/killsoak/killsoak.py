#!/usr/bin/env python3
"""Kill soak: drives the headless app through answers and kills it at random moments.

The app runs as `marosedilyq --headless --device D --documents DIR --seed N --script FIFO`.
The supervisor writes driver commands into the FIFO as a player would (answers in the test
mode and in story battles, hearts on the flipcards, settings knob drags), looking at the
screen through `dump /dev/stderr`, and now and then sends one more batch and kills the app with
SIGKILL a random time later, then starts it again on the same documents folder.

What was saved is read from the app's own log, on the same stderr stream as the dumps: every
completed save logs "storage: saved NAME (N bytes, fnv1a64 HASH)" once the file holds the bytes.
The stream is ordered as the app did things, so it is never racy:
  - at every dump the app is idle (it waits for the next command), and each file on the disk
    must be exactly the last generation the log named;
  - after a kill (the stream read to its end), each file must be valid and be either the last
    logged generation or the save that was in flight, whose rename landed before its log line:
    then NAME.previous is the last logged generation and the file differs from it by one step
    (no counter lower, at most one answer more, one favourite or one volume changed);
  - at every start the app reaches the save slots (scene "loginmenu"), with no *.tmp left and
    no damaged-* file set aside.

Answers are counted from users.json's own counters (test-mode and battle answers) and from the
completed saves of kiniiri.json (one per heart) and sounds.json (one per knob release).

The seed is printed; the same seed gives the same player choices and kill delays (where a kill
lands within a command still depends on the machine's speed).
"""

import argparse
import errno
import fcntl
import json
import os
import queue
import random
import shutil
import signal
import subprocess
import sys
import threading
import time

FILES = ("users.json", "kiniiri.json", "sounds.json")
SAVED_PREFIX = "[info] storage: saved "
ANSWER_SUFFIXES = ("TSTc", "TSTw")
ANSWER_COUNTERS = ("correctanswersADV", "wronganswersADV")
START_TIMEOUT_S = 30.0
DUMP_TIMEOUT_S = 30.0


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for b in data:
        h ^= b
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


class Fault(Exception):
    pass


# ---------------------------------------------------------------- the stored files' shapes

def new_record(name=None, sex=0):
    record = {"name": "新規登録", "sex": 0}
    for world in range(1, 7):
        record["sc%d" % world] = {"s%d" % stage: 0 for stage in range(1, 7)}
    record.update(statistics={}, record=0, intro=0)
    if name is not None:
        record.update(name=name, sex=sex, record=1, intro=1)
    return record


def check_shape(name, table):
    """Raises Fault when a parsed table is not of the app's format (a .previous one's too)."""
    name = name.removesuffix(".previous")
    if not isinstance(table, dict):
        raise Fault("%s holds no object" % name)
    if name == "users.json":
        for slot in (1, 2, 3):
            record = table.get("user%d" % slot)
            if not isinstance(record, dict) or not isinstance(record.get("statistics"), dict):
                raise Fault("users.json: user%d is not a record" % slot)
            for key, value in record["statistics"].items():
                if key != "enemies" and not isinstance(value, int):
                    raise Fault("users.json: user%d counter %s is %r" % (slot, key, value))
    elif name == "kiniiri.json":
        for slot in (1, 2, 3):
            entries = table.get("u%d" % slot)
            if not isinstance(entries, list):
                raise Fault("kiniiri.json: u%d is no list" % slot)
            for entry in entries:
                if not isinstance(entry, dict) or not all(
                        isinstance(entry.get(k), str) for k in ("category", "FRONT", "BACK")):
                    raise Fault("kiniiri.json: u%d holds a broken entry %r" % (slot, entry))
    elif name == "sounds.json":
        for key, value in table.items():
            if not isinstance(value, int) or not 0 <= value <= 100:
                raise Fault("sounds.json: %s is %r" % (key, value))


def answers_in(users):
    """The answers users.json counts: test-mode and battle answers of every user."""
    total = 0
    for slot in (1, 2, 3):
        stats = users.get("user%d" % slot, {}).get("statistics", {})
        for key, value in stats.items():
            if isinstance(value, int) and (key.endswith(ANSWER_SUFFIXES) or key in ANSWER_COUNTERS):
                total += value
    return total


def one_step(name, old, new):
    """None when `new` can follow `old` by one save of one action; else what is wrong."""
    if old is None:
        return None
    if name == "users.json":
        for slot in (1, 2, 3):
            a, b = old["user%d" % slot], new["user%d" % slot]
            for key, value in a["statistics"].items():
                if isinstance(value, int) and b["statistics"].get(key, 0) < value:
                    return "user%d counter %s fell from %d" % (slot, key, value)
            for world in range(1, 7):
                for stage, stars in a["sc%d" % world].items():
                    if b["sc%d" % world].get(stage, 0) < stars:
                        return "user%d sc%d.%s fell from %d" % (slot, world, stage, stars)
        if answers_in(new) - answers_in(old) > 1:
            return "more than one answer in one save"
    elif name == "kiniiri.json":
        changed = 0
        for slot in (1, 2, 3):
            a, b = old["u%d" % slot], new["u%d" % slot]
            if a == b:
                continue
            if len(b) == len(a) + 1 and b[:-1] == a:
                changed += 1
            elif len(b) == len(a) - 1 and all(e in a for e in b):
                changed += 1
            else:
                return "u%d changed by more than one heart" % slot
        if changed > 1:
            return "more than one list changed"
    elif name == "sounds.json":
        keys = set(old) | set(new)
        if sum(1 for k in keys if old.get(k) != new.get(k)) > 1:
            return "more than one volume changed"
        if any(k not in new for k in old):
            return "a volume went missing"
    return None


# ---------------------------------------------------------------- the app under the driver

class AppProcess:
    """One run of the app: its command FIFO and the events of its stderr stream."""

    def __init__(self, args, documents, fifo, seed):
        self.fifo_path = fifo
        if os.path.exists(fifo):
            os.unlink(fifo)
        os.mkfifo(fifo)
        command = [args.app, "--headless", "--device", args.device, "--documents", documents,
                   "--seed", str(seed), "--script", fifo]
        self.proc = subprocess.Popen(command, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.started = time.monotonic()
        self.events = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.fd = None

    def _read(self):
        dump = None
        for raw in self.proc.stderr:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            if dump is not None:
                dump.append(line)
                if line == "}":
                    try:
                        self.events.put(("dump", json.loads("\n".join(dump))))
                    except ValueError as e:
                        self.events.put(("other", "unreadable dump: %s" % e))
                    dump = None
            elif line == "{":
                dump = [line]
            elif line.startswith(SAVED_PREFIX):
                # NAME (N bytes, fnv1a64 HASH)
                rest = line[len(SAVED_PREFIX):]
                name, _, detail = rest.partition(" (")
                self.events.put(("saved", name, detail.rstrip(")").split()[-1]))
            else:
                self.events.put(("log", line))
        self.events.put(("eof",))

    def connect(self, deadline):
        """Opens the command FIFO once the app has opened it; False when the app ended."""
        while True:
            try:
                self.fd = os.open(self.fifo_path, os.O_WRONLY | os.O_NONBLOCK)
                flags = fcntl.fcntl(self.fd, fcntl.F_GETFL)
                fcntl.fcntl(self.fd, fcntl.F_SETFL, flags & ~os.O_NONBLOCK)
                return True
            except OSError as e:
                if e.errno != errno.ENXIO:
                    raise
            if self.proc.poll() is not None:
                return False
            if time.monotonic() > deadline:
                raise Fault("the app never opened its script")
            time.sleep(0.002)

    def send(self, lines):
        data = "".join(line + "\n" for line in lines).encode("utf-8")
        try:
            os.write(self.fd, data)
            return True
        except BrokenPipeError:
            return False

    def kill(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.close()

    def finish(self):
        """Ends the script (EOF): the app runs out of commands and quits."""
        self.close()
        return self.proc.wait(timeout=DUMP_TIMEOUT_S)

    def close(self):
        if self.fd is not None:
            os.close(self.fd)
            self.fd = None


# ---------------------------------------------------------------- the supervisor

class Supervisor:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.work = args.work
        self.documents = os.path.join(self.work, "documents")
        self.fifo = os.path.join(self.work, "commands.fifo")
        # The last generation of each file that the log or a check proved on the disk.
        self.last_hash = {name: None for name in FILES}
        self.last_table = {name: None for name in FILES}
        self.saves = {name: 0 for name in FILES}
        self.kills = 0
        self.start_kills = 0
        self.starts = 0
        self.in_flight_landed = 0
        self.tmp_after_kill = 0
        self.lost = []
        self.faults = []
        self.batch_s = 0.01
        self.startup_s = 0.5
        self.app = None
        self.activity = None
        self.activity_left = 0
        self.slot = 1
        self.stuck = 0

    # ------------------------------------------------------------ events and checks

    def log(self, *parts):
        if not self.args.quiet:
            print(*parts, flush=True)

    def fault(self, message):
        self.faults.append(message)
        print("FAULT:", message, flush=True)

    def on_event(self, event):
        kind = event[0]
        if kind == "saved":
            name, digest = event[1], event[2]
            if name in self.last_hash:
                self.count_save(name)
                self.last_hash[name] = digest
        elif kind == "log":
            line = event[1]
            if line.startswith("[warning] storage: removed ") and line.endswith(
                    ", left by an unfinished save"):
                pass  # the temporary file of a save that a kill cut short
            elif line.startswith("[error]") or line.startswith("[warning] storage"):
                self.fault("app log: " + line)
            elif not line.startswith("["):
                self.fault("driver: " + line)

    def count_save(self, name):
        # kiniiri.json is created empty at the first start; every later save is one heart.
        if name != "kiniiri.json" or self.last_hash[name] is not None:
            self.saves[name] += 1

    def wait_dump(self):
        deadline = time.monotonic() + DUMP_TIMEOUT_S
        while True:
            try:
                event = self.app.events.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Fault("no dump within %d s (the app hangs)" % DUMP_TIMEOUT_S)
            if event[0] == "dump":
                return event[1]
            if event[0] == "eof":
                raise Fault("the app ended before the dump (exit %s)" % self.app.proc.wait())
            self.on_event(event)

    def drain(self):
        """After the process ended: every event up to the end of its stream."""
        while True:
            event = self.app.events.get(timeout=DUMP_TIMEOUT_S)
            if event[0] == "eof":
                return
            self.on_event(event)

    def read_table(self, name):
        """(bytes, table) of a file; (None, None) when absent; Fault when damaged."""
        path = os.path.join(self.documents, name)
        if not os.path.exists(path):
            return None, None
        with open(path, "rb") as f:
            data = f.read()
        try:
            table = json.loads(data.decode("utf-8"))
        except (UnicodeDecodeError, ValueError) as e:
            raise Fault("%s does not parse (%d bytes): %s" % (name, len(data), e))
        check_shape(name, table)
        return data, table

    def strays(self):
        tmp, damaged = [], []
        for entry in os.listdir(self.documents):
            if entry.endswith(".tmp"):
                tmp.append(entry)
            elif ".damaged-" in entry:
                damaged.append(entry)
        return tmp, damaged

    def check_idle(self, where):
        """The app waits for a command: every file is the last generation the log named."""
        for name in FILES:
            data, table = self.read_table(name)
            digest = fnv1a64(data) if data is not None else None
            if digest != self.last_hash[name]:
                raise Fault("%s: %s on the disk is %s, the log's last save %s" %
                            (where, name, digest, self.last_hash[name]))
            # One batch is one player action: what it saved follows what was there by one step
            # (a start, which saves nothing it read, included).
            wrong = one_step(name, self.last_table[name], table) if table is not None else None
            if wrong:
                self.lost.append("%s at %s: %s" % (name, where, wrong))
            self.last_table[name] = table
        tmp, damaged = self.strays()
        if tmp or damaged:
            raise Fault("%s: stray files %s" % (where, tmp + damaged))

    def check_after_kill(self):
        for name in FILES:
            data, table = self.read_table(name)
            digest = fnv1a64(data) if data is not None else None
            if digest == self.last_hash[name]:
                self.last_table[name] = table
                continue
            if data is None:
                self.lost.append("%s vanished after kill %d" % (name, self.kills))
                continue
            previous, _ = self.read_table(name + ".previous")
            previous_digest = fnv1a64(previous) if previous is not None else None
            if previous_digest != self.last_hash[name]:
                self.lost.append("%s after kill %d is %s: neither the last save %s nor its "
                                 "successor (previous %s)" % (name, self.kills, digest,
                                                              self.last_hash[name],
                                                              previous_digest))
                continue
            wrong = one_step(name, self.last_table[name], table)
            if wrong:
                self.lost.append("%s after kill %d: %s" % (name, self.kills, wrong))
                continue
            # The save in flight had renamed its file but not yet logged it.
            self.in_flight_landed += 1
            self.count_save(name)
            self.last_hash[name] = digest
            self.last_table[name] = table
        for name in FILES:
            self.read_table(name + ".previous")  # valid too, when present
        tmp, damaged = self.strays()
        if damaged:
            raise Fault("after kill %d: damaged files set aside: %s" % (self.kills, damaged))
        if tmp:
            self.tmp_after_kill += 1

    def answers(self):
        users = self.last_table["users.json"]
        counted = answers_in(users) if users else 0
        return counted + self.saves["kiniiri.json"] + self.saves["sounds.json"]

    # ------------------------------------------------------------ runs

    def prepare(self):
        if os.path.exists(self.work):
            shutil.rmtree(self.work)
        os.makedirs(self.documents)
        users = {"user1": new_record("はなこ", 1), "user2": new_record("たろう", 0),
                 "user3": new_record()}
        data = json.dumps(users, ensure_ascii=False).encode("utf-8")
        with open(os.path.join(self.documents, "users.json"), "wb") as f:
            f.write(data)
        self.last_hash["users.json"] = fnv1a64(data)
        self.last_table["users.json"] = users

    def launch(self):
        self.app = AppProcess(self.args, self.documents, self.fifo, self.rng.randrange(1 << 31))
        self.starts += 1

    def reach_login(self):
        """Runs frames until the save slots show; the app's first screen after a start."""
        if not self.app.connect(time.monotonic() + START_TIMEOUT_S):
            self.drain()
            raise Fault("start %d: the app ended before its script (exit %s)" %
                        (self.starts, self.app.proc.returncode))
        self.startup_s = 0.8 * self.startup_s + 0.2 * (time.monotonic() - self.app.started)
        for _ in range(40):
            self.app.send(["wait 100", "dump /dev/stderr"])
            state = self.wait_dump()
            if state["scene"] == "loginmenu" and shown_names(state).get("placeDone1"):
                self.check_idle("start %d" % self.starts)
                return state
        raise Fault("start %d: no save slots after 4 s (scene %s)" % (self.starts, state["scene"]))

    def run_once(self):
        """One start of the app, driven until it is killed (or, on the last run, ended)."""
        self.launch()
        if self.rng.random() < self.args.startup_kills:
            time.sleep(self.rng.uniform(0, self.startup_s * 1.2))
            self.app.kill()
            self.kills += 1
            self.start_kills += 1
            self.drain()
            self.check_after_kill()
            return
        state = self.reach_login()
        self.activity = None
        self.slot = self.rng.choice((1, 2))
        steps = self.rng.randint(1, self.args.steps)
        for _ in range(steps):
            began = time.monotonic()
            commands = self.player(state)
            if self.args.trace:
                print("  %s: %s" % (state["scene"], "; ".join(commands)), flush=True)
            if not self.app.send(commands + ["dump /dev/stderr"]):
                raise Fault("the app closed its script")
            state = self.wait_dump()
            self.batch_s = 0.9 * self.batch_s + 0.1 * (time.monotonic() - began)
            self.check_idle("run %d" % self.starts)
            if self.answers() >= self.args.answers:
                break
        # The kill: one more batch, then SIGKILL at a random moment of it.
        self.app.send(self.player(state))
        # Half the kills anywhere in the batch, half within its first milliseconds, where a
        # tap's release (and so its save) falls.
        late = self.rng.random() < 0.5
        time.sleep(self.rng.uniform(0, self.batch_s * 1.5 if late else 0.004))
        self.app.kill()
        self.kills += 1
        self.drain()
        self.check_after_kill()

    def final_start(self):
        """A last start that is not killed: the save slots show, the files are as checked."""
        self.launch()
        self.reach_login()
        code = self.app.finish()
        self.drain()
        if code != 0:
            raise Fault("the last run ended with %d" % code)
        self.check_idle("after the last run")

    def run(self):
        print("killsoak: seed %d, device %s, target %d answers" %
              (self.args.seed, self.args.device, self.args.answers), flush=True)
        self.prepare()
        began = time.monotonic()
        try:
            while self.answers() < self.args.answers:
                self.run_once()
                self.log("kill %d: %d answers, saves %s" % (self.kills, self.answers(),
                                                            dict(self.saves)))
                if self.args.kills and self.kills >= self.args.kills:
                    break
            self.final_start()
        except Fault as e:
            self.fault(str(e))
            if self.app is not None:
                self.app.kill()
        users = self.last_table["users.json"] or {}
        print("killsoak: seed %d: %d kills (%d during start-up), %d starts, %d answers "
              "(%d test and battle, %d hearts, %d knob releases), %d saves in flight landed, "
              "%d kills left a .tmp (removed at the next start), %d lost, %d faults, %.0f s" %
              (self.args.seed, self.kills, self.start_kills, self.starts, self.answers(),
               answers_in(users), self.saves["kiniiri.json"], self.saves["sounds.json"],
               self.in_flight_landed, self.tmp_after_kill, len(self.lost), len(self.faults),
               time.monotonic() - began), flush=True)
        for item in self.lost:
            print("LOST:", item)
        return 1 if self.lost or self.faults else 0

    # ------------------------------------------------------------ the player

    def player(self, state):
        scene = state["scene"]
        names = shown_names(state)
        rng = self.rng

        def tap(*candidates):
            for name in candidates:
                if name in names:
                    return ["tap " + name, "wait 400"]
            return ["wait 300"]

        def touch(name):
            # A touch area that is drawn invisibly (the map's regions), aimed by its bounds.
            box = touch_areas(state).get(name)
            if box is None:
                return ["wait 300"]
            x, y = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
            return ["touch %.1f %.1f began" % (x, y), "touch %.1f %.1f ended" % (x, y),
                    "wait 400"]

        def leaving(activity):
            return self.activity != activity or self.activity_left <= 0

        if self.activity is None or (scene == "modemenucontroller" and self.activity_left <= 0):
            self.activity = rng.choice(("test", "battle", "hearts", "settings"))
            self.activity_left = {"test": 14, "battle": 12, "hearts": 6, "settings": 5}[
                self.activity] + rng.randint(0, 6)
        if scene == "loginmenu":
            return tap("placeDone%d" % self.slot) + ["wait 200"]
        if scene == "modemenucontroller":
            button = {"test": "btn_test", "battle": "btn_adventure", "hearts": "btn_learn",
                      "settings": "btn_about"}[self.activity]
            return tap(button)
        if scene == "settings":
            if leaving("settings"):
                return tap("back")
            self.activity_left -= 1
            knob = rng.choice(("slider", "slider2"))
            if knob not in names:
                return ["wait 300"]
            return ["drag %s %d 0 %d" % (knob, rng.randint(-500, 500), rng.choice((50, 100, 200))),
                    "wait 200"]
        if scene == "choosermenu":
            if leaving("test"):
                return tap("closeBTN")
            # Some categories turned on (at least one, unless all are on already), then start.
            offs = [off for off in ("doushiBTNoff", "jyodoushiBTNoff", "keyoushiBTNoff",
                                    "jyoushiBTNoff", "keigoBTNoff", "tangoBTNoff") if off in names]
            chosen = [off for off in offs if rng.random() < 0.3]
            if offs and not chosen:
                chosen = [rng.choice(offs)]
            return ["tap " + off for off in chosen] + ["wait 250", "tap startBTN", "wait 1600"]
        if scene == "teststarter":
            tiles = [n for n in ("anTile1", "anTile2", "anTile3", "anTile4") if n in names]
            if leaving("test"):
                return tap("backBTN")
            if not tiles:
                return ["wait 300"]
            self.activity_left -= 1
            return ["tap " + rng.choice(tiles), "wait 1250"]
        if scene == "diplomascreen":
            return ["wait 3300"] + tap("ok")
        if scene == "gakushuu":
            if leaving("hearts"):
                return tap("back")
            return tap(rng.choice(("tango", "doushi", "keigo", "joshi")))
        if scene in ("tango", "doushi", "keigo", "joshi", "jodoushi", "keiyoushi"):
            if leaving("hearts"):
                return tap("back")
            choices = {"tango": ("meishi", "doushi", "keiyoushi", "sonota"),
                       "doushi": ("yodan", "kamiichi", "shimoni"),
                       "keigo": ("sonkeigo", "kenjougo", "teineigo"),
                       "joshi": ("kaku", "kakari", "fuku")}.get(scene, ("back",))
            return tap(rng.choice(choices))
        if scene in ("flipscreen", "flipscreenkiniiri"):
            hearts = visible_hearts(state)
            if leaving("hearts"):
                return tap("back")
            if not hearts or rng.random() < 0.2:
                # A finger up (or down) the list; a list without cards just stays.
                self.activity_left -= 0 if hearts else 0.5
                xmin, ymin, xmax, ymax = state["screen"]["visible"]
                x = (xmin + xmax) / 2 - 200
                y0 = ymin + (ymax - ymin) * 0.75
                dy = -rng.uniform(300, 900) if not hearts or rng.random() < 0.7 else 500
                return ["touch %.1f %.1f began" % (x, y0),
                        "touch %.1f %.1f moved" % (x, y0 + dy / 2),
                        "touch %.1f %.1f moved" % (x, y0 + dy),
                        "touch %.1f %.1f ended" % (x, y0 + dy), "wait 800"]
            self.activity_left -= 1
            x, y = rng.choice(hearts)
            return ["touch %.1f %.1f began" % (x, y), "touch %.1f %.1f ended" % (x, y),
                    "wait 350"]
        if scene == "mapscreen":
            if leaving("battle"):
                return tap("back")
            return touch("doushiReg") + ["wait 800"]
        if scene == "countrychooser":
            if leaving("battle"):
                return tap("back")
            return touch("w1stage1") + ["wait 800"]
        if scene == "testsscreen":
            panels = [n for n in ("answerPanel1", "answerPanel2", "answerPanel3", "answerPanel4")
                      if n in names]
            if not panels:
                return ["wait 300"]
            self.activity_left -= 1
            return ["tap " + rng.choice(panels), "wait 900"]
        # Any other screen (the story's diploma, the statistics): wait, then leave it.
        self.stuck += 1
        return ["wait 500"] + tap("back", "btn_back", "ok", "closeBTN")


def objects(state):
    """(object, shown) for every object of the dump's tree; shown: its ancestors are all
    visible with alpha above 0 (the object's own visibility and alpha not counted)."""
    stack = [(state["tree"], True)]
    while stack:
        node, shown = stack.pop()
        yield node, shown
        inner = shown and node.get("visible", True) and node.get("alpha", 1) > 0
        stack.extend((child, inner) for child in node.get("children", ()))


def shown_names(state):
    """Every object a player sees, by name: visible with alpha above 0 through its ancestors."""
    return {node["name"]: node.get("bounds") for node, shown in objects(state)
            if shown and node.get("name") and node.get("visible", True) and
            node.get("alpha", 1) > 0}


def touch_areas(state):
    """Objects with a touch listener under shown groups, by name, though drawn at alpha 0."""
    areas = {}
    for node, shown in objects(state):
        if shown and node.get("touch") and node.get("name") and node.get("visible", True):
            areas.setdefault(node["name"], node["bounds"])
    return areas


def visible_hearts(state):
    """The centres of the heart areas (invisible rects) of the cards that are on screen."""
    xmin, ymin, xmax, ymax = state["screen"]["visible"]
    found = []
    for node, shown in objects(state):
        name = node.get("name") or ""
        if shown and name.startswith("heart") and name[5:].isdigit():
            bx0, by0, bx1, by1 = node["bounds"]
            x, y = (bx0 + bx1) / 2, (by0 + by1) / 2
            # Below the back button's band and above the bottom edge.
            if xmin < x < xmax and ymin + 350 < y < ymax - 100:
                found.append((x, y))
    return found


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default=os.path.join(root, "build", "marosedilyq"))
    parser.add_argument("--answers", type=int, default=1000,
                        help="answers to reach in total (default 1000)")
    parser.add_argument("--kills", type=int, default=0, help="stop after this many kills")
    parser.add_argument("--seed", type=int, default=None, help="default: a random seed")
    parser.add_argument("--device", default="tablet", choices=("tablet", "phone", "tallphone"))
    parser.add_argument("--steps", type=int, default=40,
                        help="at most this many batches between two kills (default 40)")
    parser.add_argument("--startup-kills", type=float, default=0.15,
                        help="share of starts killed during start-up (default 0.15)")
    parser.add_argument("--work", default=None, help="working folder (default: a temporary one)")
    parser.add_argument("--keep", action="store_true", help="keep the working folder")
    parser.add_argument("--quiet", action="store_true", help="only the summary")
    parser.add_argument("--trace", action="store_true", help="print every batch sent")
    args = parser.parse_args()
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1 << 32)
    temporary = args.work is None
    if temporary:
        import tempfile
        args.work = tempfile.mkdtemp(prefix="killsoak-")
    code = Supervisor(args).run()
    if temporary and not args.keep and code == 0:
        shutil.rmtree(args.work, ignore_errors=True)
    elif code != 0:
        print("killsoak: the documents folder is kept in", args.work)
    print("killsoak: replay with --seed %d --device %s" % (args.seed, args.device))
    return code


if __name__ == "__main__":
    sys.exit(main())
