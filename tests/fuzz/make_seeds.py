#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses into tests/fuzz/corpus/<harness>/: ordinary inputs taken
from the shipped assets, and the hostile ones that once crashed or stalled the game (deep nesting,
numbers no double holds, many keys, templates that include themselves, out-of-range integers).
Run it again after changing it; libFuzzer adds what it finds to its own working corpus, not here. Inputs a
fuzzer found and that are fixed are kept beside these as "found-*" files, by hand."""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "assets")


def read(*parts):
    with open(os.path.join(*parts), "rb") as f:
        return f.read()


def write(harness, name, data):
    folder = os.path.join(HERE, "corpus", harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def deep(levels, inner="1"):
    return "[" * levels + inner + "]" * levels


def many_keys(count):
    return "{" + ",".join('"k%d":%d' % (i, i) for i in range(count)) + "}"


def seven_bit(n):
    n &= 0xFFFFFFFF
    out = b""
    while n >= 0x80:
        out += bytes([(n & 0x7F) | 0x80])
        n >>= 7
    return out + bytes([n])


def binary_string(s):
    b = s.encode()
    return seven_bit(len(b)) + b


def binary_rows(rows):
    return b"".join(seven_bit(len(r)) + r for r in rows)


# --- the settings file: the first byte says file (even) or backup (odd) ---
good = json.dumps({"Setting.MusicMuted": False, "Setting.MusicVolume": 0.3, "Setting.Language": "English",
                   "Setting.UserData": {"level": 2, "gold": "1.50", "upgrades": [1, 2, 3]}})
write("settings", "good", "0" + good)
write("settings", "good-as-backup", "1" + good)
write("settings", "deep", "0" + '{"Setting.A":' + deep(5000) + "}")
write("settings", "overflow", '0{"Setting.A":1e999}')
write("settings", "many-keys", "0" + many_keys(5000))
write("settings", "not-an-object", "0[1,2,3]")
write("settings", "truncated", '0{"Setting.A":')
write("settings", "big-int", '0{"Setting.A":4294967296,"Setting.B":-9223372036854775809}')

# --- the SDK cache ---
write("sdk_cache", "good", '{"GameIsplayed":["TestGame"],"lastGameName":"TestGame",'
      '"StartguideCount":[{"guideId":3,"count":2}],"CompleteguideCount":[{"guideId":3,"count":1}]}')
write("sdk_cache", "nulls", '{"GameIsplayed":null,"lastGameName":null,"StartguideCount":null}')
write("sdk_cache", "deep", '{"lastGameName":' + deep(5000) + "}")
write("sdk_cache", "overflow", '{"GameIsplayed":[1e999]}')
write("sdk_cache", "out-of-range", '{"CompleteguideCount":[{"guideId":3,"count":2147483648}]}')
write("sdk_cache", "byte-order-mark", b'\xef\xbb\xbf{"lastGameName":"B"}')

# --- the desktop plug-in's settings ---
write("simulator_settings", "readme", json.dumps(
    {"videoReady": True, "interstitialReady": True, "videoSeconds": 15, "watchToEnd": True,
     "closeAfterSeconds": 3, "interstitialSeconds": 3, "splashSeconds": 2, "clickAds": False,
     "appChannel": "desktop", "underAgeLimitLevel": 0, "onlineParams": {"key": "value", "n": 3}}))
write("simulator_settings", "deep-online-params", '{"onlineParams":{"k":' + deep(5000) + "}}")
write("simulator_settings", "wrapping", '{"underAgeLimitLevel":4294967296,"videoSeconds":1e300}')
write("simulator_settings", "overflow", '{"videoSeconds":1e999}')
write("simulator_settings", "wrong-types", '{"videoReady":"yes","appChannel":5,"onlineParams":[1]}')

# --- scene and template JSON, read as "Assets/Fuzz/Input.json" ---
for name in ["Launch.scene", "Level/LevelBase.scene", "Level/Level1.scene"]:
    write("scene", os.path.basename(name), read(ASSETS, "GameMain/Scenes", name))
write("scene", "player", read(ASSETS, "GameMain/Entities/Player.prefab"))
write("scene", "coin", read(ASSETS, "GameMain/Entities/Collections/CoinGold.prefab"))
write("scene", "self-template", '{"objects":[{"name":"A","children":[{"template":"Assets/Fuzz/Input.json"},'
      '{"template":"Assets/Fuzz/Input.json"}]}]}')
write("scene", "deep-children", '{"objects":[' + '{"name":"n","children":[' * 300 + "{}" + "]}" * 300 + "]}")
write("scene", "overflow", '{"objects":[{"name":"Level","position":[0,1e999,0]}]}')
write("scene", "wrapping-layer", '{"objects":[{"name":"Level","layer":4294967296}]}')
write("scene", "instance-overrides", '{"objects":[{"template":"Assets/GameMain/Entities/Collections/CoinGold.prefab",'
      '"name":"C","overrides":[{"path":".","components":[{"type":"Collection","fields":{}}]}]}]}')

# --- data tables: first byte (row class << 1) | binary ---
tables = ["Entity", "Level", "UIForm", "Music", "Sound", "UISound"]
for i, t in enumerate(tables):
    write("data_table", t.lower() + "-text", bytes([i << 1]) + read(ASSETS, "GameMain/DataTables", t + ".txt"))
write("data_table", "entity-binary", bytes([(0 << 1) | 1]) +
      binary_rows([seven_bit(1000) + binary_string("Mover"), seven_bit(2000) + binary_string("Player")]))
write("data_table", "level-binary", bytes([(1 << 1) | 1]) +
      binary_rows([seven_bit(0) + binary_string("Level1"), seven_bit(1) + binary_string("Level2")]))
write("data_table", "binary-bad-length", bytes([1]) + seven_bit(0x7FFFFFFF) + b"x")
write("data_table", "binary-negative-id", bytes([1]) + binary_rows([seven_bit(-1) + binary_string("X")]))
write("data_table", "text-raw-bytes", b"\x00\tseven\t\xff\x01\tX\n")
write("data_table", "text-big-id", b"\x00\t4294967296\tx\tX\n")

# --- dictionaries (first byte even) and the config (odd) ---
write("dictionary", "english", b"\x00" + read(ASSETS, "GameMain/Localization/English/Dictionaries/Default.txt"))
write("dictionary", "chinese", b"\x00" + read(ASSETS, "GameMain/Localization/ChineseSimplified/Dictionaries/Default.txt"))
write("dictionary", "patterns", b"\x00\ta\t\t{0}{1}{2}{3}{99}{-1}{\n\tb\t\t}{0\\n\\t\\\\\n")
write("dictionary", "duplicate", b"\x00\ta\t\tx\n\ta\t\ty\n")
write("dictionary", "config", b"\x01" + read(ASSETS, "GameMain/Configs/DefaultConfig.txt"))
write("dictionary", "config-numbers", b"\x01\tGame.StartLevels\t\t1,,x,99999999999\n\tx\t\t1e999\n")

# --- Decimal text ---
for i, t in enumerate(["25", "0.2", "-1.50", " 1,5 ", "79228162514264337593543950335",
                       "7.9228162514264337593543950335", "0.00000000000000000000000000001", "-0", "1e5",
                       "79228162514264337593543950336", "." , "+.5"]):
    write("decimal", "d%02d" % i, t)

# --- level recipes ---
for name in sorted(os.listdir(os.path.join(REPO, "tools/levels"))):
    write("level_recipe", name, read(REPO, "tools/levels", name))
base = '"tier":0,"size":[18,44],"born":[0,3],"sell":[-6,13],"upgrade":[6,13],'
write("level_recipe", "huge-grid", "{" + base + '"groups":[{"template":"CoinCopper","grid":{"at":[0,20],'
      '"cols":100000,"rows":100000,"step":[0,0]}}]}')
write("level_recipe", "wrapping-count", "{" + base + '"groups":[{"template":"CoinCopper","ring":{"at":[0,20],'
      '"radius":1,"count":4294967297}}]}')
write("level_recipe", "huge-pile", "{" + base + '"groups":[{"template":"CoinCopper","pile":{"at":[0,20],'
      '"rings":100000,"layers":100000}}]}')
write("level_recipe", "overflow", '{"tier":0,"size":[1e999,40]}')
write("level_recipe", "huge-tier", "{" + base.replace('"tier":0', '"tier":100000') +
      '"groups":[{"template":"CoinCopper","line":{"from":[-6,7.5],"to":[6,7.5],"count":7}}]}')

# --- plug-in messages: first byte picks the callback ---
for i in range(0, 48, 5):
    write("plugin_messages", "code-%02d" % i, bytes([i]) + b'{"code":0}')
write("plugin_messages", "login", bytes([2]) + b'{"code":0,"userId":"desktop","nick":"\xe6\xb4\x9e"}')
write("plugin_messages", "deep", bytes([0]) + deep(5000).encode())
write("plugin_messages", "overflow", bytes([0]) + b'{"code":1e999}')
write("plugin_messages", "not-json", bytes([7]) + b"code=0")
write("plugin_messages", "wrong-types", bytes([0]) + b'{"code":"0","msg":[1,{"a":null}]}')

# --- input scripts (first byte even) and recordings (odd) ---
write("input_script", "buy-upgrades", b"\x00" + read(REPO, "tests/fixtures/app/BuyUpgrades.json"))
write("input_script", "every-kind", '0{"events":[{"frame":1,"finger":1,"down":[270,700]},{"frame":2,"finger":1,'
      '"move":[200,650]},{"frame":3,"finger":1,"up":true},{"frame":4,"cancel":true},{"frame":5,"key":"M",'
      '"press":true},{"frame":6,"key":"M","press":false},{"frame":7,"drag":[[1,1],[2,2],[3,3]],"frames":5,'
      '"hold":2}]}')
write("input_script", "deep", "0" + '{"events":[],"x":' + deep(5000) + "}")
write("input_script", "long-drag", '0{"events":[{"frame":1,"drag":[[0,0],[9,9]],"frames":2000000000}]}')
write("input_script", "wrapping-frame", '0{"events":[{"frame":4294967297,"down":[1,1]}]}')
write("input_script", "pixels-number", '0{"pixels":1,"events":[]}')
write("input_script", "far-point", '0{"events":[{"frame":1,"down":[1e300,-1e300]}]}')
rec = {"recording": 1, "seed": 7, "screen": [1080, 1920], "language": "en", "frames": 6,
       "frameSeconds": [[3, 0.016], [3, 0.02]],
       "start": {"settings.json": '{"Setting.MusicVolume":0.3}', "RavSDKPlug.json": None},
       "notes": [{"frame": 2, "text": "to the sell point", "stop": False}],
       "adPresses": [{"frame": 4, "at": [540, 100]}], "pixels": True,
       "events": [{"frame": 1, "finger": 0, "down": [540, 960]}, {"frame": 3, "finger": 0, "up": True}]}
write("input_script", "recording", "1" + json.dumps(rec))
write("input_script", "recording-wrapping-runs", "1" + json.dumps(dict(rec, frameSeconds=[[2147483647, 0.016]] * 3)))
write("input_script", "recording-outside-name", "1" + json.dumps(dict(rec, start={"../x": "y"})))
write("input_script", "recording-deep", "1" + json.dumps(dict(rec, start={})).replace('"start": {}', '"start":' + deep(5000)))
