#!/usr/bin/env python3
"""One-off: moves what the C++ level tables said about each level's pieces into the level files,
as custom properties on the objects of each kind (`path` and `speed`, `turn`, `sprite`), typed as
Tiled types them. Run once from the repository's root; a second run changes nothing."""
import json
import pathlib

FLAG = "obj_bayrak"
PATHS = {  # (kind, level): (path, speed in px per frame)
    (FLAG, 3): ("p_yduz", 6), (FLAG, 7): ("p_yduz", 10), (FLAG, 20): ("p_20", 18),
    (FLAG, 24): ("p_yduz", 16), (FLAG, 25): ("p_25", 16), (FLAG, 26): ("p_26", 9),
    (FLAG, 28): ("p_28", 11), (FLAG, 31): ("p_31", 18), (FLAG, 32): ("p_32", 9),
    (FLAG, 33): ("p_yduz", 16), (FLAG, 34): ("p_yduz", 9), (FLAG, 35): ("p_35", 11),
    (FLAG, 36): ("p_yduz", 13), (FLAG, 37): ("p_yduz", 13), (FLAG, 39): ("p_yduz", 7),
    (FLAG, 40): ("p_40", 8), (FLAG, 42): ("p_42", 8), (FLAG, 78): ("p_yduz", 6),
    (FLAG, 82): ("p_20", 9), (FLAG, 86): ("p_32", 9), (FLAG, 89): ("p_yduz", 16),
    ("obj_engel", 10): ("p_yengel", 6), ("obj_engel", 23): ("p_yengel", 12),
    ("obj_engel", 26): ("p_yengel", 13), ("obj_engel", 53): ("p_yengel", 8),
    ("obj_engel", 79): ("p_yengel", 4.5),
    ("obj_aralikliengel", 14): ("p_aralikli", 8), ("obj_aralikliengel", 63): ("p_aralikli", 7),
    ("obj_aralikliengel", 83): ("p_aralikli", 6),
    ("obj_engelenkucuk", 45): ("p_50", 9),
    ("obj_engelkucuk", 42): ("p_yengel", 9), ("obj_engelkucuk", 44): ("p_49", 8),
    ("obj_engeldikey", 30): ("p_30", 8),
    ("obj_catal", 66): ("p_cataly", 6.5), ("obj_catal", 69): ("p_catal", 8),
    ("obj_catal", 70): ("p_cataly", 8.5),
}
TURNS = {  # (kind, level): degrees per frame
    ("obj_engel", 29): -2.5, ("obj_engel", 63): -2.5, ("obj_engel", 67): -2.5,
    ("obj_engel", 70): 2.6, ("obj_engel", 90): -2.5, ("obj_engelenkucuk", 37): -2.5,
    ("obj_engelenkucuk", 43): -2.5, ("obj_engelenkucuk", 87): -1.5,
}
SPRITES = {}  # (kind, level): sprite
for level in (9, 15, 29, 39, 42, 52, 63, 65, 67, 70, 77, 90):
    SPRITES[("obj_engel", level)] = "spr_engeluzun"
SPRITES[("obj_engelkucuk", 15)] = "spr_engel"
SPRITES[("obj_engelkucuk", 42)] = "spr_engeluzun"
ZONES = {
    "spr_yesilbolge1": [46], "spr_yesilbolge2": [47], "spr_yesilbolge3": [48, 49],
    "spr_yesilbolge4": [50, 51], "spr_yesilbolge5": [52, 53, 54, 55], "spr_yesilbolge8": [56],
    "spr_yesilbolge125x": [57, 58, 60, 65], "spr_yesilbolge6": [59, 62, 64, 66, 68, 69],
    "spr_yesilbolge7": [61, 63, 67, 70],
}
for sprite, levels in ZONES.items():
    for level in levels:
        SPRITES[("obj_yesilbolge", level)] = sprite


def number(v):
    return int(v) if float(v).is_integer() else v


def properties(kind, level):
    out = []
    if (kind, level) in PATHS:
        path, speed = PATHS[(kind, level)]
        out.append({"name": "path", "type": "string", "value": path})
        out.append({"name": "speed", "type": "float", "value": number(speed)})
    if (kind, level) in TURNS:
        out.append({"name": "turn", "type": "float", "value": number(TURNS[(kind, level)])})
    if (kind, level) in SPRITES:
        out.append({"name": "sprite", "type": "string", "value": SPRITES[(kind, level)]})
    return out


def main():
    rows = set(PATHS) | set(TURNS) | set(SPRITES)
    for level in range(1, 91):
        file = pathlib.Path(f"levels/level{level}.tmj")
        text = file.read_text(encoding="utf-8")
        room = json.loads(text)
        for layer in room["layers"]:
            for o in layer.get("objects", []):
                kind = o.get("type") or o.get("class")
                props = properties(kind, level)
                if props:
                    o["properties"] = props
                    rows.discard((kind, level))
        moved = json.dumps(room, indent=1, ensure_ascii=False) + "\n"
        if moved != text:
            file.write_text(moved, encoding="utf-8")
    if rows:
        raise SystemExit("rows whose kind stands in no level: " + repr(sorted(rows)))


if __name__ == "__main__":
    main()
