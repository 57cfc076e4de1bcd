"""Prints, as JSON, the accessibility tree of the running applications of a
given name: what their windows show (buttons, labels, lists, their text) and
where on the screen it lies.

    /usr/bin/python3 accessible.py APPLICATION-NAME

Run under a display's environment (its session bus); desktop.Display's
accessible() does that. It needs Debian's python3-gi and gir1.2-atspi-2.0,
which is why it runs under /usr/bin/python3 whatever python runs the tests.
Prints a list of {"role", "name", "text", "x", "y", "width", "height",
"showing", "depth"}, parents before their children; positions of parts not on
screen are null.
"""
import json
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)  # the *_iface getters still work


def node(obj, depth):
    item = {"role": obj.get_role_name(), "name": obj.get_name() or "", "text": "", "depth": depth,
            "x": None, "y": None, "width": None, "height": None,
            "showing": obj.get_state_set().contains(Atspi.StateType.SHOWING)}
    text = obj.get_text_iface()
    if text is not None:
        item["text"] = text.get_text(0, text.get_character_count()) or ""
    component = obj.get_component_iface()
    if component is not None and item["showing"]:
        box = component.get_extents(Atspi.CoordType.SCREEN)
        item.update(x=box.x, y=box.y, width=box.width, height=box.height)
    return item


def walk(obj, depth, out):
    try:
        out.append(node(obj, depth))
        children = [obj.get_child_at_index(i) for i in range(obj.get_child_count())]
    except GLib.Error:
        return  # the application went away or changed under us
    for child in children:
        if child is not None:
            walk(child, depth + 1, out)


def main():
    wanted = sys.argv[1]
    desktop = Atspi.get_desktop(0)
    out = []
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_name() == wanted:
                walk(app, 0, out)
        except GLib.Error:
            continue
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
