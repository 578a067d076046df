"""The pictures the generator knows.

Each kind of picture is one module under kinds/ that makes a Kind and registers its drawings
on it; kinds/__init__.py lists the modules. A picture is named by its path under assets/
without the extension ("GFX/interface/btn_back"), which is also the path the screens load
with ".png".

A picture is either committed (its SVG is written into assets/ by draw_pictures.py and the
build renders that SVG) or built (its SVG is drawn by the build itself into the build tree
and rendered from there, because committing it would bloat the repository: the landscape
strips). A built picture is redrawn when one of its kind's source files changes.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Picture:
    def __init__(self, path, width, height, what, draw, kind):
        self.path = path
        self.width = width
        self.height = height
        self.what = what
        self.draw = draw
        self.kind = kind

    @property
    def name(self):
        return os.path.basename(self.path)

    @property
    def built(self):
        return self.kind.built


class Kind:
    """The pictures of one module. folder: where its pictures lie under assets/ unless a
    picture names its own ("" for the top of the resources). built: the build draws them.
    sources: further files (besides the module itself and the shared art) whose change
    redraws built pictures."""

    def __init__(self, module_file, folder, built=False, sources=()):
        self.module_file = os.path.abspath(module_file)
        self.folder = folder
        self.built = built
        self.sources = [os.path.abspath(s) for s in sources]
        self.pictures = []

    def add(self, name, width, height, what, draw, folder=None):
        folder = self.folder if folder is None else folder
        path = "%s/%s" % (folder, name) if folder else name
        self.pictures.append(Picture(path, width, height, what, draw, self))

    def picture(self, name, width, height, what, folder=None):
        """Decorator: registers the decorated function as the drawing of one picture."""
        def register(fn):
            self.add(name, width, height, what, fn, folder)
            return fn
        return register

    def source_files(self):
        """Files a built picture of this kind depends on."""
        shared = [os.path.join(HERE, n) for n in ("art.py", "registry.py", "draw_pictures.py")]
        return shared + [self.module_file] + self.sources


def collect(kinds):
    """Every picture of the given kinds by path; two kinds may not claim one path."""
    pictures = {}
    for kind in kinds:
        for pic in kind.pictures:
            if pic.path in pictures:
                raise SystemExit("pictures: %s is drawn by both %s and %s" % (
                    pic.path, os.path.basename(pictures[pic.path].kind.module_file),
                    os.path.basename(kind.module_file)))
            pictures[pic.path] = pic
    return pictures
