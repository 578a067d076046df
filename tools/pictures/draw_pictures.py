#!/usr/bin/env python3
"""The picture generator: draws the SVG sources of the app's pictures.

Each kind of picture is a module under kinds/ (listed in kinds/__init__.py) that draws with
the shared vocabulary of art.py. Sizes are those the screens and layouts rely on;
docs/pictures.md lists every picture.

    python3 tools/pictures/draw_pictures.py            every committed SVG under assets/, and
                                                       the table of docs/pictures.md
    python3 tools/pictures/draw_pictures.py NAME...    only these committed pictures (by name,
                                                       "btn_back", or path, "GFX/interface/btn_back")
    python3 tools/pictures/draw_pictures.py --list-built
        one line "path|width|height|source|source..." per picture the build draws itself
    python3 tools/pictures/draw_pictures.py --svg PATH OUT.svg
        draws one picture (committed or built) into OUT.svg

The committed SVGs are rendered to PNG by the build (cmake/assets/pictures.cmake); the built
ones are drawn into the build tree by the same rules, and only when their sources change.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import kinds  # noqa: E402
import registry  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def render(pic):
    source = os.path.relpath(pic.kind.module_file, ROOT)
    d = art.Doc(pic.width, pic.height, pic.what.replace("--", "-"), source)
    pic.draw(d)
    return d.render()


def write(pic, out_path):
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    text = render(pic)
    with open(out_path, "w", encoding="utf-8") as out:
        out.write(text)


def write_catalogue(pictures):
    """docs/pictures.md: every picture with its size and what it shows."""
    path = os.path.join(ROOT, "docs", "pictures.md")
    with open(path, encoding="utf-8") as f_in:
        text = f_in.read()
    start = text.index("<!-- pictures:begin -->")
    end = text.index("<!-- pictures:end -->")
    rows = ["| picture | size (px) | shows |", "|---|---|---|"]
    for path_key, pic in sorted(pictures.items()):
        rows.append("| %s.png | %d x %d | %s |" % (path_key, pic.width, pic.height,
                                                   pic.what.replace("|", "/")))
    text = text[:start] + "<!-- pictures:begin -->\n" + "\n".join(rows) + "\n" + text[end:]
    with open(path, "w", encoding="utf-8") as f_out:
        f_out.write(text)


def main(argv):
    pictures = registry.collect(kinds.load())
    args = argv[1:]
    if args[:1] == ["--list-built"]:
        for path, pic in sorted(pictures.items()):
            if pic.built:
                print("|".join([path, str(pic.width), str(pic.height)] +
                               pic.kind.source_files()))
        return 0
    if args[:1] == ["--svg"]:
        if len(args) != 3 or args[1] not in pictures:
            sys.stderr.write("draw_pictures: --svg needs a known picture path and an output "
                             "file\n")
            return 2
        write(pictures[args[1]], args[2])
        return 0
    committed = {p: pic for p, pic in pictures.items() if not pic.built}
    if args:
        chosen = [pic for p, pic in committed.items() if p in args or pic.name in args]
        unknown = set(args) - {pic.path for pic in chosen} - {pic.name for pic in chosen}
        if unknown:
            sys.stderr.write("draw_pictures: no committed picture named %s\n" %
                             ", ".join(sorted(unknown)))
            return 2
    else:
        chosen = list(committed.values())
    for pic in chosen:
        write(pic, os.path.join(ASSETS, pic.path + ".svg"))
    if not args:
        write_catalogue(pictures)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
