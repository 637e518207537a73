#!/usr/bin/python3
"""Hostile-file benchmark: the real game started on one damaged or oversized file at a time.

For each case it copies Resources/ and a save folder (tests/data/game/saved_player, through
XDG_DATA_HOME) into a folder of its own, puts the one hostile file there (made here, by script),
and starts <build>/nonogram under an Xvfb of its own (1024x768, -noreset) with
build/bench/libgame_probe.so preloaded. It reports:
  - peak resident memory of the whole program (VmHWM) at the title's first frame, or at the end
    when the title never came (a level case: in the level);
  - time from exec to the title's first frame, or that it did not come within --timeout (the
    game is then asked to close with SIGTERM and killed when it does not);
  - the exit status: of an end by itself, or of the close (SIGTERM, which SDL turns into the
    window's close, so the game saves) and how long the close took;
  - the game's own log lines ("[nonogram] ...": how many, and the first few, escaped);
  - the saves: the players level_check --players then reads, the files beside players.save, and
    any file created outside the save folder.
A level case walks from the title to a level by clicks as game_bench.py does (Play, a name, OK,
the pack "Wild world", its second page, its 15th level: level14.xml) with a template player
whose packs are open, and adds the frames per second there (presents, counted by the probe) and
the CPU taken, at rest and while the pointer sweeps the board (a still screen presents nothing).
Not a test: it prints figures. Cases run one after another; --max-mib kills a game whose
resident memory passes it, for a machine shared with others.

    bench/hostile_bench.py [--build build] [--case NAME]... [--scale F] [--timeout 60]
                           [--shipped | --zero-splash] [--json FILE] [--keep DIR] [--list]

--scale F multiplies every size (bytes, members, repeats, seconds, entries, level cells) of
the hostile files, to run the big cases on a machine short of memory.
--zero-splash sets both splash times to 0 (the loading work alone); the default keeps the
shipped times, as a player sees the start.
"""
import argparse
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import game_bench  # noqa: E402

MIB = 1024 * 1024
OTHER = "Resources/data/share/main/other"
WINDOWS = "Resources/data/share/windows"
SAVED_PLAYER = os.path.join(REPO, "tests", "data", "game", "saved_player")
TAG = "[nonogram]"


# ---------------------------------------------------------------------------------------------
# One case's folders: run/ (the game's working folder, holding Resources/), xdg/ (the save
# folder below it), outside/ (where links lead: anything new there escaped the save folder) and
# bench/ (the log, the probe's files).
class Case:
    def __init__(self, root, opts, fresh_saves=False):
        self.root = root
        self.opts = opts
        self.run = os.path.join(root, "run")
        self.res = os.path.join(self.run, "Resources")
        self.xdg = os.path.join(root, "xdg")
        self.outside = os.path.join(root, "outside")
        self.bench = os.path.join(root, "bench")
        shutil.copytree(os.path.join(REPO, "Resources"), self.res)
        self.saves = os.path.join(self.xdg, save_folder(self.res))
        if fresh_saves:
            os.makedirs(self.saves)
        else:
            shutil.copytree(SAVED_PLAYER, self.saves)
        os.makedirs(self.outside)
        os.makedirs(self.bench)
        if opts.zero_splash:
            game_bench.replace_in(os.path.join(self.run, OTHER, "screen_loading.xml"),
                                  'time_per_splash="[0-9.]+" time_fade="[0-9.]+"', 'time_per_splash="0" time_fade="0"')

    def path(self, relative):
        return os.path.join(self.run, relative)

    def scaled(self, value, least=1):
        return max(least, int(value * self.opts.scale))


def save_folder(resources):
    """<company>/<product>, as the game derives its folder from Resources/game.xml."""
    root = ET.parse(os.path.join(resources, "game.xml")).getroot()
    return os.path.join(root.find("company").get("value"), root.find("product").get("value"))


def size_text(n):
    return f"{n / MIB:.1f} MiB" if n >= MIB else f"{n / 1024:.1f} KiB" if n >= 1024 else f"{n} B"


# ---------------------------------------------------------------------------------------------
# players.save as the game writes it: a flag and the current player's name, the count of
# players (little-endian 32 bits), the records, the end byte. A record starts with its name.
def u32(data, at):
    return struct.unpack_from("<I", data, at)[0]


def split_save(data):
    at = 1
    current = b""
    if data[0] == 1:
        length = u32(data, 1)
        current = data[5:5 + length]
        at = 5 + length
    count = u32(data, at)
    if data[-1:] != b"\n":
        raise ValueError("players.save does not end with its end byte")
    return current, at, count, data[at + 4:-1]


def join_save(current, records):
    head = b"\x01" + struct.pack("<I", len(current)) + current if current else b"\x00"
    return head + struct.pack("<I", len(records)) + b"".join(records) + b"\n"


def renamed(record, name):
    """The saved player's record under another name (everything after the name as written)."""
    old = u32(record, 0)
    return struct.pack("<I", len(name)) + name + record[4 + old:]


def good_save():
    with open(os.path.join(SAVED_PLAYER, "players.save"), "rb") as f:
        data = f.read()
    current, _, count, body = split_save(data)
    if count != 1:
        raise ValueError("the saved player's players.save should hold one player")
    return data, body


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def flip_count_bit(data):
    """One bit of the player count flipped: 3 becomes 2, 1 becomes 0."""
    _, at, _, _ = split_save(data)
    damaged = bytearray(data)
    damaged[at] ^= 1
    return bytes(damaged)


# ---------------------------------------------------------------------------------------------
# The hostile files. Each maker puts its file in place and answers what it made.
def make_baseline(c):
    return "the data and the saved player as they are"


def make_gamexml_big(c):
    path = os.path.join(c.saves, "game.xml")
    head = b'<?xml version="1.0"?>\n<game>\n\t<fullscreen value="false" />\n\t<version value="65792" />\n'
    tail = b"</game>\n"
    size = c.scaled(64 * MIB)
    with open(path, "wb") as f:
        f.write(head)
        left = max(0, size - len(head) - len(tail)) // 4
        chunk = b"<a/>" * 65536
        while left > 0:
            n = min(left, 65536)
            f.write(chunk[:n * 4])
            left -= n
        f.write(tail)
    return f"save folder's game.xml: {size_text(os.path.getsize(path))} of <a/> elements"


def make_gamexml_pipe(c):
    path = os.path.join(c.saves, "game.xml")
    os.remove(path)
    os.mkfifo(path)
    return "save folder's game.xml is a named pipe nobody writes to"


def make_lock_link(c):
    os.symlink(os.path.join(c.outside, "lock-target"), os.path.join(c.saves, "game.lock"))
    return "save folder's game.lock is a link to outside/lock-target (not there before)"


# A count one short passes unnoticed when the byte after the last record it covers is the end
# byte: a record starts with its name's length, so the player after it has a name of 10 bytes.
def make_save_count_3to2(c):
    _, body = good_save()
    names = [b"Ann", b"Ben", b"Christophe"]
    three = join_save(names[0], [renamed(body, n) for n in names])
    write(os.path.join(c.saves, "players.save"), flip_count_bit(three))
    c.before = check_players_bytes(c, three)
    return "players.save of Ann, Ben, Christophe (10 bytes) with the count's lowest bit flipped (3 -> 2)"


def make_save_count_1to0(c):
    _, body = good_save()
    one = join_save(b"Wanderer10", [renamed(body, b"Wanderer10")])
    write(os.path.join(c.saves, "players.save"), flip_count_bit(one))
    c.before = check_players_bytes(c, one)
    return "players.save of Wanderer10 (10 bytes) with the count's lowest bit flipped (1 -> 0)"


def make_save_tail(c):
    data, _ = good_save()
    tail = b"bytes appended after the end byte\n" * 2
    write(os.path.join(c.saves, "players.save"), data + tail)
    return f"players.save of Walker with {len(tail)} bytes appended"


def make_save_link_damaged(c):
    data, _ = good_save()
    target = os.path.join(c.outside, "damaged.save")
    write(target, data[:len(data) // 2])
    os.remove(os.path.join(c.saves, "players.save"))
    os.symlink(target, os.path.join(c.saves, "players.save"))
    c.watch = {target: data[:len(data) // 2]}
    return f"players.save is a link to outside/damaged.save, the saved player cut to {len(data) // 2} of {len(data)} bytes"


def make_save_leftover_new(c):
    data, _ = good_save()
    for n in (1, 2):
        write(os.path.join(c.saves, f"players.save.new-4242-{n}"), data)
    return "two players.save.new-4242-N files beside a good players.save, as a crash leaves them"


def make_save_name_forges_log(c):
    _, body = good_save()
    name = b"Eve\n[nonogram] a line the file forged\x1b[2J\x1b[31m"
    write(os.path.join(c.saves, "players.save"), join_save(b"Eve", [renamed(body, b"Eve"), renamed(body, name),
                                                                      renamed(body, name)]))
    return "players.save of Eve and twice a name holding a newline, a forged log line and escape sequences"


def title_window_padded(size, folder, elements):
    """Title.xml (read at every start) padded before its closing tag to `size` bytes: with
    whitespace, which the XML reader skips, or with tiny empty elements, each a node."""
    path = os.path.join(folder, "Title.xml")
    with open(path, "rb") as f:
        text = f.read()
    cut = text.rindex(b"</window>")
    pad = max(0, size - len(text))
    chunk = b"<a/>" * (256 * 1024) if elements else (b" " * 1023 + b"\n") * 1024
    with open(path, "wb") as f:
        f.write(text[:cut])
        while pad > 0:
            n = min(pad, len(chunk))
            f.write(chunk[:n])
            pad -= n
        f.write(text[cut:])
    return path


def padding(elements):
    return "tiny elements" if elements else "whitespace"


def make_window_padded(c, elements=False):
    path = title_window_padded(c.scaled(100 * 1000 * 1000), c.path(WINDOWS), elements)
    return f"window file Title.xml padded with {padding(elements)} to {size_text(os.path.getsize(path))}"


def zip_windows(c, members_first=0):
    """The window group as a product ships it: a zip with the archive password in place of the folder."""
    folder = c.path(WINDOWS)
    archive = folder + ".zip"
    names = sorted(os.listdir(folder))
    subprocess.run(["zip", "-q", "-X", "-9", "-P", archive_password(), archive] + names, cwd=folder, check=True)
    if members_first:
        flood(archive, members_first)
    shutil.rmtree(folder)
    os.rename(archive, folder)
    return os.path.getsize(folder)


def archive_password():
    with open(os.path.join(REPO, "game", "shell", "GG_CONFIG.cpp"), encoding="utf-8") as f:
        for line in f:
            if "ARCHIVE_PASSWORD =" in line:
                return line.split('"')[1]
    sys.exit("ARCHIVE_PASSWORD was not found in game/shell/GG_CONFIG.cpp")


def flood(archive, count):
    """Puts `count` empty stored members before the archive's own, whose bytes are kept as they are."""
    with open(archive, "rb") as f:
        data = f.read()
    with zipfile.ZipFile(archive) as z:
        infos = sorted(z.infolist(), key=lambda i: i.header_offset)
        start_dir = z.start_dir
    central = []
    at = start_dir
    for _ in infos:
        if data[at:at + 4] != b"PK\x01\x02":
            raise ValueError("unexpected central directory")
        n, m, k = struct.unpack_from("<HHH", data, at + 28)
        central.append(bytearray(data[at:at + 46 + n + m + k]))
        at += 46 + n + m + k
    out = bytearray()
    heads = []
    for i in range(count):
        name = b"pad%07d" % i
        heads.append((name, len(out)))
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 10, 0, 0, 0, 0x21, 0, 0, 0, len(name), 0) + name
    shift = len(out)
    out += data[infos[0].header_offset:start_dir]
    cd_start = len(out)
    for name, offset in heads:
        out += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 10, 0, 0, 0, 0x21, 0, 0, 0, len(name), 0, 0, 0, 0, 0,
                           offset) + name
    for entry in central:
        offset = u32(entry, 42) - infos[0].header_offset + shift
        struct.pack_into("<I", entry, 42, offset)
        out += entry
    cd_size = len(out) - cd_start
    total = count + len(infos)
    zip64_at = len(out)
    out += struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, total, total, cd_size, cd_start)
    out += struct.pack("<IIQI", 0x07064B50, 0, zip64_at, 1)
    out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, cd_size, cd_start, 0)
    with open(archive, "wb") as f:
        f.write(out)
    with zipfile.ZipFile(archive) as z:
        if len(z.infolist()) != total:
            raise ValueError("the flooded archive does not list its members")


def make_zip_window_bomb(c, elements=False):
    size = c.scaled(48 * MIB)
    title_window_padded(size, c.path(WINDOWS), elements)
    packed = zip_windows(c)
    return (f"data/share/windows as a password zip ({size_text(packed)}) whose Title.xml, padded with "
            f"{padding(elements)}, inflates to {size_text(size)}")


def make_zip_member_flood(c):
    count = c.scaled(250000)
    packed = zip_windows(c, count)
    return f"data/share/windows as a password zip ({size_text(packed)}) with {count} empty members before its own"


def make_click_hour(c):
    seconds = c.scaled(3600)
    path = c.path("Resources/data/share/sound/click.ogg")
    # Digital silence at the shipped click's rate and channels, at the encoder's lowest quality:
    # small to store and quick to make, as long to decode as any hour.
    encoder = subprocess.Popen(["oggenc", "-Q", "-r", "-B", "16", "-C", "1", "-R", "44100", "-q", "-1", "-o", path, "-"],
                               stdin=subprocess.PIPE)
    second = bytes(44100 * 2)
    for _ in range(seconds):
        encoder.stdin.write(second)
    encoder.stdin.close()
    if encoder.wait() != 0:
        raise RuntimeError("oggenc failed")
    return f"click.ogg (decoded whole) of {seconds} s of silence, {size_text(os.path.getsize(path))}"


def make_jpeg_scan_flood(c):
    from PIL import Image  # only this case needs it
    path = c.path("Resources/data/share/image/screens/win_title_back.png")
    staging = os.path.join(c.bench, "progressive.jpg")
    Image.new("RGB", (2048, 2048), (90, 120, 150)).save(staging, "JPEG", progressive=True, quality=90)
    with open(staging, "rb") as f:
        data = f.read()
    last_scan = data.rindex(b"\xff\xda")
    if data[-2:] != b"\xff\xd9":
        raise ValueError("PIL's JPEG does not end with EOI")
    scan = data[last_scan:-2]
    repeats = c.scaled(60000)
    write(path, data[:-2] + scan * (repeats - 1) + b"\xff\xd9")
    return (f"win_title_back.png (the loading screen's back) as a 2048x2048 progressive JPEG, its last scan "
            f"({len(scan)} B) {repeats} times: {size_text(os.path.getsize(path))}")


def make_splash_100(c):
    path = c.path(OTHER + "/screen_loading.xml")
    count = c.scaled(100)
    tree = ET.parse(path)
    splashes = tree.getroot().find("splashes")
    first = splashes.find("splash")
    for old in list(splashes):
        splashes.remove(old)
    for _ in range(count):
        splash = ET.SubElement(splashes, "splash")
        for child in first:
            ET.SubElement(splash, child.tag).text = child.text
    tree.write(path, encoding="UTF-8", xml_declaration=True)
    return f"screen_loading.xml with {count} splash entries, all {first.find('FILE').text}"


def make_missing_media(c):
    gui = c.path("Resources/data/share/image/gui")
    sound = c.path("Resources/data/share/sound")
    write(os.path.join(gui, "btn_round_help.png"), b"not a picture\n")
    os.remove(os.path.join(gui, "icon_clock_48.png"))
    write(os.path.join(sound, "switch.ogg"), b"not an Ogg stream\n")
    os.remove(os.path.join(sound, "page.ogg"))
    return "pictures btn_round_help.png (not a picture) and icon_clock_48.png (missing); sounds switch.ogg (not Ogg) and page.ogg (missing)"


def make_labels_two_kinds(c):
    """The title window with labels whose font and texture name one picture of the whole screen."""
    count = c.scaled(120)
    picture = "data/share/image/screens win_title_back.png"
    path = c.path(WINDOWS + "/Title.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    labels = "".join(f'<WLABEL ID="{900 + i}" FONT="{picture}" FONT_TEXTURE="{picture}" TEXT="title_play">'
                     f'<POSITION>0 0</POSITION></WLABEL>' for i in range(count))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace("<GUI>", "<GUI>" + labels, 1))
    return f"Title.xml with {count} labels whose FONT and FONT_TEXTURE both name {picture} (1024x768)"


def make_folder_flood(c):
    count = c.scaled(300000)
    folder = c.path("Resources/data/share/levels/pack3")
    for i in range(count):
        os.close(os.open(os.path.join(folder, f"0flood{i}"), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644))
    return f"the folder group data/share/levels/pack3 with {count} extra empty files"


def make_scenes_repeat(c):
    """The window list naming the shop's window file over and over, up to the element limit."""
    count = c.scaled(4000)
    path = c.path(OTHER + "/scenes.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    extra = '<window file="data/share/windows Shop.xml"/>' * count
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace("</scenes>", extra + "</scenes>"))
    return f"scenes.xml naming Shop.xml {count} more times"


def open_template(c):
    """Every level open, the tutorial behind, every pack free: the walk reaches pack 3 at once."""
    other = c.path(OTHER)
    game_bench.replace_in(os.path.join(other, "player.xml"), 'lock="true"', 'lock="false"')
    game_bench.replace_in(os.path.join(other, "player.xml"), 'passed_tutorial="false"', 'passed_tutorial="true"')
    game_bench.replace_in(os.path.join(other, "packs_description.xml"), r'stars2pass="\d+"', 'stars2pass="0"')


def make_level_20(c):
    open_template(c)
    return "the walk's 20x20 level (pack 3, the 15th: level14.xml) as shipped"


def make_level_1000(c):
    open_template(c)
    path = c.path("Resources/data/share/levels/pack3/level14.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    root = ET.fromstring(text)
    columns, rows = (int(v) for v in root.find("settings").get("grid").split())
    cells = [cell.get("type") for cell in root.find("gElements")]
    side = max(1, round(1000 * c.opts.scale ** 0.5))
    head, rest = text.split("<gElements>", 1)
    tail = rest.split("</gElements>", 1)[1]
    head = head.replace(f'grid="{columns} {rows}"', f'grid="{side} {side}"')
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + "<gElements>\n")
        for r in range(side):
            source = cells[(r % rows) * columns:(r % rows + 1) * columns]
            f.write("    " + "".join(f'<cell type="{source[k % columns]}"/>' for k in range(side)) + "\n")
        f.write("  </gElements>" + tail)
    return (f"the walk's level (pack 3, level14.xml) with grid \"{side} {side}\" (its 20x20 picture tiled), "
            f"{size_text(os.path.getsize(path))}")


# name: (maker, kind, what the issue found); kind "start" closes at the title, "level" walks to a level.
CASES = {
    "baseline": (make_baseline, "start", "a normal start: 125-160 MiB, about 5 s"),
    "gamexml_64mib": (make_gamexml_big, "start", "1.17 GB, 10 s to the window"),
    "gamexml_pipe": (make_gamexml_pipe, "start", "blocks in open() until a signal"),
    "lock_link": (make_lock_link, "start", "creates a file outside the save folder"),
    "save_count_3to2": (make_save_count_3to2, "start", "two players kept, the third lost, no copy"),
    "save_count_1to0": (make_save_count_1to0, "start", "an empty list replaces the file"),
    "save_tail": (make_save_tail, "start", "the appended bytes lost, no copy"),
    "save_link_damaged": (make_save_link_damaged, "start", "the link renamed: the copy holds no data"),
    "save_leftover_new": (make_save_leftover_new, "start", "players.save.new-* never removed"),
    "save_name_forges_log": (make_save_name_forges_log, "start", "a name forges a log line, drives the terminal"),
    "window_100mb": (make_window_padded, "start", "1.3 GB"),
    "window_100mb_elements": (lambda c: make_window_padded(c, True), "start", "1.3 GB"),
    "zip_bomb": (make_zip_window_bomb, "start", "986 MB"),
    "zip_bomb_elements": (lambda c: make_zip_window_bomb(c, True), "start", "986 MB"),
    "zip_member_flood": (make_zip_member_flood, "start", "title after 60-90 s"),
    "click_hour": (make_click_hour, "start", "1.34 GB and 10 s more CPU"),
    "jpeg_scan_flood": (make_jpeg_scan_flood, "start", "5.6 s to decode, each"),
    "splash_100": (make_splash_100, "start", "1.7 GB; SIGTERM ignored for 15 s"),
    "missing_media": (make_missing_media, "start", "nothing in the log"),
    "labels_two_kinds": (make_labels_two_kinds, "start", "486 MiB (Credits.xml, 120 labels)"),
    "folder_flood": (make_folder_flood, "start", "415 MiB, nothing in the log"),
    "scenes_repeat": (make_scenes_repeat, "start", "227 MiB (found while mending the others)"),
    "level_20x20": (make_level_20, "level", "the walk's level as shipped"),
    "level_1000": (make_level_1000, "level", "2.5 GB; about 8 frames/s (sanitizer build)"),
}


# ---------------------------------------------------------------------------------------------
# Running the game.
def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        xvfb.wait()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number.decode()


def status_kb(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def mem_available_mib():
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemAvailable:"):
                return int(line.split()[1]) // 1024
    return 0


def presents(path):
    try:
        with open(path, "rb") as f:
            data = f.read(8)
        return struct.unpack("<Q", data)[0] if len(data) == 8 else 0
    except OSError:
        return 0


class Game:
    """The game's process: its peak memory watched, its end waited for with its resource use."""

    def __init__(self, c, program, probe, display):
        self.c = c
        self.probe_out = os.path.join(c.bench, "probe.txt")
        self.counter = os.path.join(c.bench, "presents.bin")
        self.log_path = os.path.join(c.bench, "game.log")
        env = dict(os.environ)
        env.pop("SDL_NO_SIGNAL_HANDLERS", None)  # SIGTERM must reach the game as a close
        env.update({"DISPLAY": display, "SDL_VIDEODRIVER": "x11", "ALSOFT_DRIVERS": "null", "ZOR_MESSAGE_BOX": "log",
                    "XDG_DATA_HOME": c.xdg, "LC_ALL": "C.UTF-8", "LD_PRELOAD": probe, "GAME_PROBE_OUT": self.probe_out,
                    "GAME_PROBE_COUNT": self.counter})
        self.hwm_kb = 0
        self.status = None
        self.maxrss_kb = 0
        with open(self.log_path, "wb") as log:
            self.launched = time.time_ns()
            self.child = subprocess.Popen([program], cwd=c.run, env=env, stdout=log, stderr=subprocess.STDOUT,
                                          stdin=subprocess.DEVNULL, start_new_session=True)
        self.started = time.monotonic()

    def sample(self):
        self.hwm_kb = max(self.hwm_kb, status_kb(self.child.pid, "VmHWM"))
        return status_kb(self.child.pid, "VmRSS")

    def reap(self, block=False):
        if self.status is not None:
            return True
        pid, status, usage = os.wait4(self.child.pid, 0 if block else os.WNOHANG)
        if pid == 0:
            return False
        self.status = os.waitstatus_to_exitcode(status)
        self.maxrss_kb = usage.ru_maxrss
        self.child.returncode = self.status
        return True

    def title_ms(self):
        try:
            with open(self.probe_out) as f:
                line = f.read().strip()
        except OSError:
            return None
        if not line:
            return None
        return (game_bench.frame_bench.parse(line)["title_ns"] - self.launched) / 1e6

    def wait_title(self, timeout, max_mib):
        """'title', 'ended', 'timeout' or 'memory' (resident memory beyond --max-mib: killed at once)."""
        until = self.started + timeout
        while True:
            rss = self.sample()
            if self.title_ms() is not None:
                self.sample()
                return "title"
            if self.reap():
                return "ended"
            if rss > max_mib * 1024:
                self.kill()
                return "memory"
            if time.monotonic() > until:
                return "timeout"
            time.sleep(0.025)

    def close(self, seconds):
        """SIGTERM, then up to `seconds` for the game to end; killed after that. Answers the close's time or None."""
        if self.reap():
            return 0.0
        asked = time.monotonic()
        self.child.send_signal(signal.SIGTERM)
        while time.monotonic() - asked < seconds:
            self.sample()
            if self.reap():
                return time.monotonic() - asked
            time.sleep(0.05)
        self.kill()
        return None

    def kill(self):
        if self.reap():
            return
        self.child.kill()
        self.reap(block=True)

    def log_lines(self):
        with open(self.log_path, "rb") as f:
            text = f.read().decode("utf-8", "backslashreplace")
        return text.split("\n")


def escape(text, width=160):
    out = "".join(ch if ch.isprintable() else ch.encode("unicode_escape").decode("ascii") for ch in text)
    return out if len(out) <= width else out[:width - 3] + "..."


def walk_to_level(game, timeout, shots):
    """game_bench's walk, with the level's look awaited up to `timeout`: answers how far it got."""
    window = game_bench.Window(game.child.pid, None)
    window.wait("1_title", [(422, 406, game_bench.coral), (422, 582, game_bench.teal)])
    window.click(512, 414)                                  # Play
    window.wait("2_name", [(700, 300, game_bench.card)])
    time.sleep(0.3)
    game_bench.sh("xdotool type --delay 60 Bench")
    window.click(402, 456)                                  # OK
    window.wait("3_hub", [(300, 745, game_bench.navy), (884, 470, game_bench.card)])
    window.click(884, 400)                                  # the pack "Wild world"
    window.wait("4_levels", [(210, 280, game_bench.card), (300, 745, game_bench.navy), (500, 595, game_bench.gold)])
    window.click(958, 398)                                  # the second page
    window.wait("5_levels_page_2", [(210, 280, game_bench.card), (523, 595, game_bench.gold)])
    _, _, before = window.grab()
    window.click(599, 480)                                  # level 15
    try:
        window.wait("6_level", [(970, 50, game_bench.teal), (220, 192, game_bench.card), (750, 720, game_bench.card)],
                    timeout)
        reached = "level shown"
    except RuntimeError:
        _, _, after = window.grab()
        reached = "level clicked; its look not seen" + ("" if after != before else ", the screen unchanged")
    game_bench.sh(f"import -window {window.id} '{shots}'")
    return reached, window


def frames(game, seconds, window=None):
    """Presents per second and CPU (% of a core) over `seconds`; with a window, while the pointer
    sweeps across the board (a still screen may present nothing)."""
    n0, c0, t0 = presents(game.counter), game_bench.cpu_ns(game.child.pid), time.monotonic()
    i = 0
    while time.monotonic() - t0 < seconds:
        if window:
            game_bench.sh(f"xdotool mousemove --window {window.id} {260 + (i * 37) % 640} {200 + (i * 53) % 520}")
            i += 1
        time.sleep(0.03 if window else seconds)
    n1, c1, t1 = presents(game.counter), game_bench.cpu_ns(game.child.pid), time.monotonic()
    return round((n1 - n0) / (t1 - t0), 1), round(100.0 * (c1 - c0) / 1e9 / (t1 - t0), 1)


def run_case(name, opts, program, probe, checker, workdir):
    maker, kind, found = CASES[name]
    root = os.path.join(workdir, name)
    c = Case(root, opts, fresh_saves=(kind == "level"))
    c.before, c.watch = None, {}
    made_at = time.monotonic()
    what = maker(c)
    made_s = time.monotonic() - made_at
    before = snapshot(c)
    row = {"case": name, "made": what, "issue_found": found, "make_s": round(made_s, 1),
           "mem_available_mib_before": mem_available_mib()}
    print(f"[{name}] {what} (made in {made_s:.1f} s; {row['mem_available_mib_before']} MiB available)", flush=True)

    xvfb, display = start_xvfb()
    game = None
    try:
        os.environ["DISPLAY"] = display  # the walk's xdotool and import
        game = Game(c, program, probe, display)
        outcome = game.wait_title(opts.timeout, opts.max_mib)
        title = game.title_ms()
        row["title_s"] = round(title / 1000, 2) if title is not None else None
        row["title_peak_mib"] = round(game.hwm_kb / 1024, 1)
        row["outcome"] = outcome
        if outcome == "title" and kind == "level":
            window = None
            try:
                row["walk"], window = walk_to_level(game, opts.timeout, os.path.join(c.bench, "level.png"))
            except RuntimeError as e:
                row["walk"] = f"walk failed: {e}"
            time.sleep(1.0)
            row["level_fps"], row["level_cpu_percent"] = frames(game, opts.rest_seconds)
            if window:
                row["level_moving_fps"], row["level_moving_cpu_percent"] = frames(game, opts.rest_seconds, window)
            game.sample()
            row["level_peak_mib"] = round(game.hwm_kb / 1024, 1)
        closed = None
        if outcome in ("title", "timeout"):
            closed = game.close(opts.close_timeout)
        else:
            game.kill()
        row["close_s"] = round(closed, 2) if closed is not None else None
        row["exit"] = game.status
        row["end_peak_mib"] = round(max(game.maxrss_kb, game.hwm_kb) / 1024, 1)
        lines = game.log_lines()
    finally:
        if game:
            game.kill()
        xvfb.terminate()
        xvfb.wait()
    tagged = [line for line in lines if line.startswith(TAG)]
    row["log_lines"] = len(tagged)
    row["log_first"] = [escape(line.replace(c.root + "/", "")) for line in tagged[:opts.log_lines]]
    row["other_output_lines"] = len([line for line in lines if line and not line.startswith(TAG)])
    row.update(saves_after(c, checker, before))
    row["peak_mib"] = row.get("level_peak_mib", row["title_peak_mib"] if outcome == "title" else row["end_peak_mib"])
    row["exit_text"] = exit_text(row)
    if opts.keep:
        dest = os.path.join(opts.keep, name)
        shutil.rmtree(dest, ignore_errors=True)
        shutil.move(c.bench, dest)
    shutil.rmtree(root, ignore_errors=True)
    return row


def exit_text(row):
    outcome, status, close = row["outcome"], row["exit"], row["close_s"]
    if outcome == "memory":
        return "killed: memory"
    if outcome == "ended":
        return f"{status} (ended)"
    if outcome == "timeout":
        return f"no title; {f'SIGTERM: {status} in {close:.1f}s' if close is not None else 'killed'}"
    return f"{status} on close {close:.1f}s" if close is not None else "close ignored: killed"


# ---------------------------------------------------------------------------------------------
# The saves after the run.
def snapshot(c):
    """Every path below the case's folder but the bench's own files and the game's data copy."""
    seen = set()
    for top in (c.xdg, c.outside, c.run):
        for folder, dirs, files in os.walk(top):
            if folder == c.res:
                dirs[:] = []
                continue
            for entry in dirs + files:
                seen.add(os.path.join(folder, entry))
    return seen


def describe(path, root):
    st = os.lstat(path)
    if os.path.islink(path):
        target = os.path.join(os.path.dirname(path), os.readlink(path))
        return f"{os.path.basename(path)} -> {os.path.relpath(target, root)} (link)"
    if os.path.isdir(path):
        return os.path.basename(path) + "/"
    kind = "" if os.path.isfile(path) else " (not a file)"
    return f"{os.path.basename(path)} {st.st_size} B{kind}"


def saves_after(c, checker, before):
    out = {}
    out["players_after"] = players_read(checker, c.saves)
    out["save_files"] = sorted(describe(os.path.join(c.saves, n), c.root) for n in os.listdir(c.saves))
    created = sorted(p for p in snapshot(c) - before if not p.startswith(c.saves + os.sep))
    out["created_outside"] = [os.path.relpath(p, c.root) for p in created]
    changed = [os.path.relpath(p, c.root) for p, data in c.watch.items() if not os.path.isfile(p) or open(p, "rb").read() != data]
    out["changed_outside"] = changed
    if c.before is not None:
        out["players_before_damage"] = escape(c.before.replace(c.saves + "/", ""), 200)
    return out


def players_read(checker, folder):
    """level_check's verdict on the folder's players.save (its last line may hold a name's newline)."""
    read = subprocess.run([checker, "--players", folder], capture_output=True, text=True, timeout=60,
                          errors="backslashreplace")
    text = read.stdout.strip() or read.stderr.strip()
    mark = folder + "/players.save: "
    return escape(text[text.rindex(mark):].replace(folder + "/", "") if mark in text else text, 200)


def check_players_bytes(c, data):
    """What level_check reads from these bytes (the file before it was damaged)."""
    folder = os.path.join(c.bench, "undamaged")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "players.save"), data)
    try:
        return players_read(c.opts.checker, folder)
    finally:
        shutil.rmtree(folder)


def saves_cell(row):
    players = row["players_after"]
    # "players.save: 2 players (Ann, Ben), current Ann: reads" -> "2 players (Ann, Ben)"
    if players.startswith("players.save: "):
        players = players[len("players.save: "):].split(", current")[0]
    usual = ("game.xml", "players.save", "game.lock")
    files = [f for f in row["save_files"] if "(link)" in f or f.split(" ")[0] not in usual]
    text = "; ".join([players] + files)
    if row["created_outside"]:
        text += "; OUTSIDE: " + ", ".join(row["created_outside"])
    if row["changed_outside"]:
        text += "; CHANGED: " + ", ".join(row["changed_outside"])
    return text


def print_table(rows, opts):
    print(f"\nbuild {opts.build}; splashes {'0 s' if opts.zero_splash else 'as shipped'}; scale {opts.scale:g}; "
          f"timeout {opts.timeout:g} s; {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
    head = f"{'case':<24} {'peak MiB':>9} {'to title s':>10}  {'exit':<24} {'log':>4}  saves"
    print(head)
    print("-" * len(head))
    for r in rows:
        peak = f"{r['peak_mib']:9.1f}"
        title = f"{r['title_s']:10.2f}" if r["title_s"] is not None else f"{'> ' + format(opts.timeout, 'g'):>10}"
        extra = ""
        if "level_fps" in r:
            extra = (f"  [{r['walk']}; at rest {r['level_fps']} frames/s, {r['level_cpu_percent']}% CPU; pointer moving "
                     f"{r.get('level_moving_fps', '-')} frames/s, {r.get('level_moving_cpu_percent', '-')}% CPU]")
        print(f"{r['case']:<24} {peak} {title}  {r['exit_text']:<24} {r['log_lines']:>4}  {saves_cell(r)}{extra}")
    print("\n(peak: VmHWM at the title, or at the end when none came; in the level for level_* rows. "
          "log: the game's [nonogram] lines.)")
    for r in rows:
        print(f"\n[{r['case']}] {r['made']}; the issue found: {r['issue_found']}")
        if r.get("players_before_damage"):
            print(f"  before the damage: {r['players_before_damage']}")
        print(f"  after: {r['players_after']}")
        print(f"  save folder: {', '.join(r['save_files'])}")
        for line in r["log_first"]:
            print(f"  log: {line}")
        if r["log_lines"] > len(r["log_first"]):
            print(f"  log: ... {r['log_lines'] - len(r['log_first'])} more")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--case", action="append", choices=list(CASES), help="run this case (repeatable; default all)")
    parser.add_argument("--scale", type=float, default=1.0, help="multiply the hostile files' sizes by this")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds to wait for the title (and a level's look)")
    splash = parser.add_mutually_exclusive_group()
    splash.add_argument("--shipped", dest="zero_splash", action="store_false", help="the splash times as shipped (default)")
    splash.add_argument("--zero-splash", dest="zero_splash", action="store_true", help="both splash times 0")
    parser.set_defaults(zero_splash=False)
    parser.add_argument("--close-timeout", type=float, default=20.0, help="seconds a close may take before a kill")
    parser.add_argument("--rest-seconds", type=float, default=5.0, help="seconds over which a level's frames are counted")
    parser.add_argument("--max-mib", type=float, default=8192, help="kill a game whose resident memory passes this")
    parser.add_argument("--log-lines", type=int, default=3, help="log lines shown per case")
    parser.add_argument("--json", help="write the rows to this file as JSON")
    parser.add_argument("--keep", help="keep each case's log, probe figures and last screen here")
    parser.add_argument("--list", action="store_true", help="list the cases and what the issue found")
    opts = parser.parse_args()
    if opts.list:
        for name, (_, kind, found) in CASES.items():
            print(f"{name:<24} {kind:<6} {found}")
        return
    opts.build = os.path.abspath(opts.build)
    program = os.path.join(opts.build, "nonogram")
    probe = os.path.join(opts.build, "bench", "libgame_probe.so")
    opts.checker = os.path.join(opts.build, "tools", "levelcheck", "level_check")
    for path in (program, probe, opts.checker):
        if not os.path.exists(path):
            sys.exit(f"{path} is missing: build the project first (the probe needs Google Benchmark installed)")
    if opts.keep:
        opts.keep = os.path.abspath(opts.keep)
        os.makedirs(opts.keep, exist_ok=True)
    workdir = tempfile.mkdtemp(prefix="hostile_bench_")
    rows = []
    try:
        for name in opts.case or list(CASES):
            rows.append(run_case(name, opts, program, probe, opts.checker, workdir))
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print_table(rows, opts)
    if opts.json:
        with open(opts.json, "w", encoding="utf-8") as f:
            json.dump({"build": opts.build, "scale": opts.scale, "zero_splash": opts.zero_splash, "timeout": opts.timeout,
                       "rows": rows}, f, indent=1)


if __name__ == "__main__":
    main()
