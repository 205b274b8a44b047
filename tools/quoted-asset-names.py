#!/usr/bin/env python3
"""Lists every asset file name quoted in the game's design documents, one per line, sorted.

Usage: tools/quoted-asset-names.py DOCS_DIR > assets/required-names.txt

A quoted name is a double-quoted string ending in an asset extension; "X_1.png" to "X_4.png" also
names the frames in between. Names with %d placeholders are
expanded over the ranges below (the documents give them in prose and tables); a %d name with no range
here is reported and makes the script fail, so a new one is never dropped silently.
"""
import itertools
import pathlib
import re
import sys

EXTENSIONS = ("png", "jpg", "mp3", "ogg", "wav", "plist", "json", "atlas", "ttf", "otf")
QUOTED = re.compile(r'"([^"\n]+\.(?:%s))"' % "|".join(EXTENSIONS))
# "X_1.png" to "X_4.png": the frames in between are named too.
SPAN = re.compile(r'"([^"\n]+_)(\d+)(\.\w+)" (?:to|through) "\1(\d+)\3"')

DINOS = range(1, 14)
PARTS = range(1, 7)


def r(a, b):
    return range(a, b + 1)


# %d name -> one range per %d, in order.
RANGES = {
    "Appriciation_Sound_%d.mp3": [r(1, 9)],
    "Dino_SFX_%d.mp3": [r(1, 4)],
    "DT_1_Xray_puzzle_%d.png": [r(1, 3)],
    "DT_4_Xray_puzzle_%d.png": [r(1, 4)],
    "DT_10_Xray_puzzle_%d.png": [r(1, 3)],
    "DT_12_Bone_%d.png": [r(1, 2)],
    "DT_2_Popup_Dust_%d.png": [r(1, 7)],
    "DT_3_Popup_Dust_%d.png": [r(1, 5)],
    "DT_7_stethoscope_%d.png": [r(1, 8)],
    "DT_9_Abcd_%d.png": [r(1, 4)],
    "DT_9_Dirt_9_8_%d.png": [r(1, 2)],
    "DT_9_Number_Thumb_%d.png": [r(1, 3)],
    "DT_9_Nummber_panal_%d.png": [r(1, 3)],
    "DT_9_Thumb_Lence_%d.png": [r(1, 4)],
    "DT_9_Use_Lence_%d.png": [r(1, 4)],
    "DT_Machine_Tool_%d.png": [r(1, 8)],
    # Only dinosaur 1 builds its tool and target names from the level number; the others name theirs.
    "DT_Thumb_Tool_%d_%d.png": [[1], r(1, 10)],
    "DT_Use_Tool_%d_%d.png": [[1], r(1, 10)],
    "DT_Tool_Dirt_%d_1_%d.png": [[1], r(1, 4)],
    "DT_Tool_Dirt_%d_2_%d.png": [[1], r(1, 4)],
    "DT_Tool_Dirt_2_1_%d.png": [r(1, 5)],
    "DT_Tool_Dirt_2_3_%d.png": [r(1, 4)],
    "DT_Tool_Dirt_2_4_%d.png": [r(1, 4)],
    "DT_Tool_Dirt_3_2_%d.png": [r(1, 3)],
    "DT_Tool_Dirt_3_3_%d.png": [r(1, 5)],
    "DT_Tool_Dirt_5_1_%d.png": [r(1, 7)],
    "DT_Tool_Dirt_8_7_%d.png": [r(1, 3)],
    "DT_Tool_Dirt_10_2_%d.png": [r(1, 2)],
    "DT_Tool_Dirt_10_3_%d.png": [r(1, 4)],
    "DT_Tool_Dirt_12_4_%d.png": [r(1, 4)],
    "DT_Tool_Dirt_12_5_%d.png": [r(1, 3)],
    "Dummy_Eye_%d.png": [r(1, 2)],
    "Tool3_Dirt_Tear_%d.png": [r(1, 2)],
    "JP_Dino_Shadow_%d.png": [DINOS],
    "JP_Shadow_Item_%d_%d.png": [DINOS, PARTS],
    "JP_Thumb_Item_%d_%d.png": [DINOS, PARTS],
    "JP_Use_Item_%d_%d.png": [DINOS, PARTS],
    "L3_Dirt_Part_Panal_%d_%d.png": [[3, 7, 11], PARTS],
    "L3_Dirty_Part_Use_%d_%d.png": [[3, 7, 11], PARTS],
    "L3_Normal_Part_Use_%d_%d.png": [[3, 7, 11], PARTS],
    "L3_Panal_Tool_%d.png": [r(1, 4)],
    "L3_Use_Tool_%d.png": [r(1, 4)],
    "Text_%d.png": [r(1, 4)],
    "ZR_SubLevel_%d_%d.png": [DINOS, r(1, 3)],
    "vq_dino_%d.png": [DINOS],
    "lv_panel_use_%d.png": [r(1, 3)],
    "dino_%d.json": [DINOS],
    "dino_%d.atlas": [DINOS],
}


def expand(name):
    ranges = RANGES.get(name)
    if ranges is None:
        return None
    return [name % values for values in itertools.product(*ranges)]


def main(argv):
    if len(argv) != 2 or not pathlib.Path(argv[1]).is_dir():
        print(__doc__.strip(), file=sys.stderr)
        return 2
    names, unknown = set(), set()
    for doc in sorted(pathlib.Path(argv[1]).glob("*.md")):
        text = doc.read_text(encoding="utf-8")
        for stem, first, ext, last in SPAN.findall(text):
            names.update(f"{stem}{n}{ext}" for n in r(int(first), int(last)))
        for quoted in QUOTED.findall(text):
            if "%" not in quoted:
                names.add(quoted)
                continue
            expanded = expand(quoted)
            if expanded is None:
                unknown.add(quoted)
            else:
                names.update(expanded)
    for name in sorted(unknown):
        print(f"no range known for {name}", file=sys.stderr)
    sys.stdout.write("".join(n + "\n" for n in sorted(names)))
    return 1 if unknown else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
