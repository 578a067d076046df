"""The kinds of picture, one module each. Each module makes KIND (a registry.Kind) and draws
its pictures on it with the shared vocabulary of art.py.

To add a kind: write kinds/<name>.py and add its name on a line of its own below.
"""

import importlib

MODULES = [
    "menus",
    "testmode",
    "battle_hud",
    "ambience",
    "landscapes",
    "maps",
    "dragon",
    "study",
]


def load():
    """The Kind of every module, in the order listed."""
    return [importlib.import_module("kinds." + name).KIND for name in MODULES]
