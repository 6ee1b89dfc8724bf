#!/usr/bin/env python3
"""Writes the end-of-level window templates and their animators.

  assets/resources/ui/win_window.json        the win window: reward line, the multiply offer,
                                             the accumulation offer, the combined offer and
                                             the plain continue group
  assets/resources/ui/lose_window.json       the lose window: the skip-or-revive offer with its
                                             countdown, and the restart group
  assets/resources/ui/accumulation_bar.json  the skin-accumulation bar (AccumulationHelper)
  assets/resources/animators/accumulation_group.json
  assets/resources/animators/revive_countdown.json

The windows follow the look of the settings and rate-app windows (cream panel, dark green
header, solid buttons, white labels). Their buttons are wired by the interface canvas
(ui/gui_canvas), which nests them and points each button at the interface controller.
Run it again after changing a layout: `python3 scripts/gen_win_lose_windows.py`.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")

CREAM = [0.96, 0.94, 0.89, 1]
HEADER_GREEN = [0.19, 0.33, 0.24, 1]
HEADER_RED = [0.52, 0.2, 0.17, 1]
GREEN = [0.22, 0.56, 0.33, 1]
GREY = [0.55, 0.57, 0.6, 1]
ORANGE = [0.95, 0.58, 0.15, 1]
DARK_TEXT = [0.17, 0.18, 0.2, 1]
GOLD_TEXT = [0.8, 0.52, 0.05, 1]
HINT_RED = [0.78, 0.16, 0.12, 1]
WHITE = [1, 1, 1, 1]
DIM = [0.03, 0.05, 0.04, 0.72]

PANEL_SIZE = [900, 900]
PANEL_Y = -330   # the panel's centre below the screen's: the level's numbers stay readable above it
# The dim covers the screen below the panel's top edge only (the canvas is 1920 units high).
DIM_TOP = (960 + PANEL_Y + PANEL_SIZE[1] / 2 + 30) / 1920


def full_rect():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def top_rect(y, size, x=0):
    """A rect hanging from its parent's top edge: `y` is its top edge (negative is down)."""
    return {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
            "anchoredPosition": [x, y], "sizeDelta": size}


def text(value, size, color, minimum=None, alignment="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color,
            "resizeTextForBestFit": True, "resizeTextMinSize": minimum or max(20, size * 11 // 20),
            "resizeTextMaxSize": size}


def image(color, sprite=None, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def obj(name, components, children=None, active=None):
    o = {"name": name, "components": components}
    if active is not None:
        o["active"] = active
    if children:
        o["children"] = children
    return o


def label(name, value, size, color, rect=None):
    return obj(name, [rect or full_rect(), text(value, size, color)])


def group(name, controller, children):
    """A part of a window with its own show and hide: a faded canvas group, its animator and
    the touch gate that keeps it from taking presses while faded out."""
    return obj(name, [full_rect(), {"type": "CanvasGroup", "alpha": 0},
                      {"type": "Animator", "Controller": controller, "UpdateMode": "UnscaledTime"},
                      {"type": "WindowTouchGate"}], children)


def button(name, y, size, color, caption, sub=None, interactable=True, caption_size=64):
    """A solid button; `sub` is a small second line under the caption (for ad buttons)."""
    b = {"type": "Button"}
    if not interactable:
        b["interactable"] = False
    kids = []
    if sub:
        kids.append(label("Label", caption, caption_size, WHITE,
                          {"type": "RectTransform", "anchorMin": [0, 0.4], "anchorMax": [1, 1],
                           "sizeDelta": [-40, -10]}))
        kids.append(label("Caption", sub, 34, [1, 0.95, 0.82, 1],
                          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.42],
                           "sizeDelta": [-40, -8]}))
    else:
        kids.append(label("Label", caption, caption_size, WHITE,
                          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "sizeDelta": [-40, -16]}))
    return obj(name, [top_rect(y, size), image(color), b], kids)


def hint(name, y, value):
    """The no-video hint: hidden at rest, popped in by "NotEnoughShow"."""
    return obj(name, [top_rect(y, [820, 56]), {"type": "CanvasGroup", "alpha": 0},
                      {"type": "Animator", "Controller": "not_enough_coins", "UpdateMode": "UnscaledTime"},
                      text(value, 40, HINT_RED)])


def window_root(name, children):
    return {"name": name,
            "components": [full_rect(), {"type": "CanvasGroup", "alpha": 0},
                           {"type": "Animator", "Controller": "window", "UpdateMode": "UnscaledTime"},
                           {"type": "WindowTouchGate"}],
            "children": children}


def dim():
    return obj("Dim", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, round(DIM_TOP, 4)],
                        "sizeDelta": [0, 0]}, image(DIM)])


def panel(title, header_color, children):
    header = obj("Header", [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "anchoredPosition": [0, 0], "sizeDelta": [0, 150]},
                            image(header_color, raycast=False)],
                 [label("Title", title, 78, WHITE, {"type": "RectTransform", "anchorMin": [0, 0],
                                                    "anchorMax": [1, 1], "sizeDelta": [-120, -30]})])
    return obj("Panel", [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                          "pivot": [0.5, 0.5], "anchoredPosition": [0, PANEL_Y], "sizeDelta": PANEL_SIZE},
                         image(CREAM)], [header] + children)


def reward_line(path):
    """ "REWARD: n" with a coin before it, the pair centred whatever the number's length.
    `path`: the line's place under the window's root (references are written from there)."""
    return obj(path.split("/")[-1], [top_rect(-165, [820, 90]),
                                     {"type": "IconLabelRow", "Icon": f"@{path}/Coin", "Label": f"@{path}/Text",
                                      "Gap": 24}],
               [obj("Coin", [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                              "pivot": [0.5, 0.5], "anchoredPosition": [-250, 0], "sizeDelta": [76, 76]},
                             image(WHITE, "ui/icons/coin", raycast=False)]),
                obj("Text", [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                              "pivot": [0, 0.5], "anchoredPosition": [-200, 0], "sizeDelta": [520, 90]},
                             text("REWARD: 0", 64, DARK_TEXT, alignment="MiddleLeft")])])


def skin_icon(name, y, size, x=0):
    return obj(name, [top_rect(y, [size, size], x), image(WHITE, raycast=False)])


def bar(name, y):
    return {"name": name, "template": "ui/accumulation_bar",
            "overrides": {".": {"RectTransform": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                                  "anchoredPosition": [0, y], "sizeDelta": [720, 70]}}}}


def prize_part(title_y, title_h, get_y, hint_y, no_y, no_h):
    """The prize view of a bar group: the won skin taken through an ad, or refused."""
    return obj("Prize", [full_rect()], [
        label("Title", "SKIN UNLOCKED!", 60 if title_h >= 80 else 56, GOLD_TEXT, top_rect(title_y, [800, title_h])),
        button("GetSkin", get_y, [600, 140], ORANGE, "GET SKIN", "WATCH AD", caption_size=64),
        hint("NoVideo", hint_y, "NO VIDEO RIGHT NOW, TRY AGAIN LATER"),
        button("NoThanks", no_y, [420, no_h], GREY, "NO, THANKS", caption_size=44),
    ], active=False)


def win_window():
    multiply = group("Multiply", "window", [
        button("Claim", -290, [700, 170], ORANGE, "CLAIM x3", "WATCH AD", caption_size=76),
        hint("NoVideo", -470, "NO VIDEO RIGHT NOW, TRY AGAIN LATER"),
        button("NoThanks", -560, [460, 110], GREY, "NO, THANKS", caption_size=50),
    ])
    accumulation = group("Accumulation", "accumulation_group", [
        label("SkinLabel", "NEW SKIN", 52, DARK_TEXT, top_rect(-270, [700, 64])),
        skin_icon("SkinIcon", -340, 180),
        obj("Offer", [full_rect()], [
            bar("Bar", -540),
            button("Continue", -640, [520, 120], GREEN, "CONTINUE", interactable=False, caption_size=56),
        ]),
        prize_part(-535, 80, -625, -768, -815, 80),
    ])
    both = group("Both", "accumulation_group", [
        reward_line("Panel/Both/Reward"),
        obj("PrizeLabel", [top_rect(-270, [820, 170])], [
            skin_icon("SkinIcon", -10, 150, -230),
            obj("Text", [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                          "pivot": [0, 0.5], "anchoredPosition": [-130, 0], "sizeDelta": [460, 90]},
                         text("NEW SKIN", 56, DARK_TEXT, alignment="MiddleLeft")]),
        ]),
        obj("PrizeProgress", [top_rect(-455, [820, 70])], [bar("Bar", 0)]),
        obj("Offer", [full_rect()], [
            button("Claim", -545, [700, 150], ORANGE, "CLAIM x3", "WATCH AD", interactable=False, caption_size=70),
            hint("NoVideo", -700, "NO VIDEO RIGHT NOW, TRY AGAIN LATER"),
            button("NoThanks", -760, [460, 96], GREY, "NO, THANKS", caption_size=46),
        ]),
        prize_part(-535, 70, -610, -752, -808, 82),
    ])
    cont = group("Continue", "window", [
        button("Button", -420, [600, 160], GREEN, "CONTINUE", caption_size=72),
    ])
    title = {"name": "Title", "components": [{"type": "RectTransform"},
                                             {"type": "WinWindowTitle", "Title": "@Panel/Header/Title",
                                              "Header": "@Panel/Header", "WonColour": HEADER_GREEN,
                                              "FailedColour": HEADER_RED}]}
    return window_root("WinWindow", [
        dim(),
        panel("WELL DONE!", HEADER_GREEN, [reward_line("Panel/Reward"), multiply, accumulation, both, cont]),
        title,
    ])


def lose_window():
    offer = group("Offer", "window", [
        obj("Title", [top_rect(-190, [800, 90]), text("SKIP THIS LEVEL?", 64, DARK_TEXT)]),
        obj("Countdown", [top_rect(-300, [700, 240]),
                          {"type": "Animator", "Controller": "revive_countdown", "UpdateMode": "UnscaledTime"},
                          {"type": "SkipOrReviveCountdownHandler"}],
            [obj("Digit" + str(n), [top_rect(0, [300, 170]), text(str(n), 150, GOLD_TEXT)], active=(n == 5))
             for n in range(5, 0, -1)] +
            [obj("Track", [top_rect(-190, [640, 34]), image([0.83, 0.8, 0.74, 1], raycast=False)],
                 [obj("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                                "sizeDelta": [0, 0]}, image(ORANGE, raycast=False)])])]),
        button("Use", -565, [700, 170], ORANGE, "SKIP LEVEL", "WATCH AD", caption_size=72),
        hint("NoVideo", -750, "NO VIDEO RIGHT NOW, TRY AGAIN LATER"),
        {"name": "Texts", "components": [{"type": "RectTransform"},
                                         {"type": "SkipOrReviveTexts", "Title": "@Panel/Offer/Title",
                                          "Action": "@Panel/Offer/Use/Label"}]},
    ])
    restart = group("Restart", "window", [
        label("Text", "Don't give up: the grave is waiting.", 46, DARK_TEXT, top_rect(-250, [780, 120])),
        button("Button", -420, [600, 170], GREEN, "TRY AGAIN", caption_size=76),
    ])
    return window_root("LoseWindow", [dim(), panel("LEVEL FAILED", HEADER_RED, [offer, restart])])


def accumulation_bar():
    return {"name": "AccumulationBar",
            "components": [{"type": "RectTransform", "sizeDelta": [720, 70]},
                           {"type": "AccumulationHelper", "Percents": "@Percents", "FillImage": "@Fill"}],
            "children": [
                obj("Background", [full_rect(), image([0.27, 0.28, 0.3, 1], raycast=False)]),
                obj("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                              "sizeDelta": [-10, -10]},
                             {"type": "Image", "color": [0.22, 0.62, 0.36, 1], "raycastTarget": False,
                              "imageType": "Filled"}]),
                obj("Percents", [full_rect(), text("0%", 46, WHITE)]),
            ]}


ACCUMULATION_GROUP = {
    "comment": "A part of the win window with a progress view and a prize view (children Offer and Prize). It rests hidden in IdleWindow (its canvas group starts at alpha 0). ShowProgress pops it in with the offer showing; ShowPrize swaps the offer for the prize; HideProgress and HidePrize fade it out. Every state but IdleWindow holds its last pose.",
    "default": "IdleWindow",
    "states": [
        {"name": "IdleWindow", "length": 1, "loop": True},
        {"name": "ShowProgress", "length": 0.3,
         "tracks": [
             {"property": "alpha", "keys": [[0, 0], [0.6, 1], [1, 1]]},
             {"property": "scale", "interpolation": "smooth",
              "keys": [[0, [0.9, 0.9, 0.9]], [0.7, [1.03, 1.03, 1.03]], [1, [1, 1, 1]]]},
             {"property": "active", "path": "Offer", "keys": [[0, True]]},
             {"property": "active", "path": "Prize", "keys": [[0, False]]}]},
        {"name": "HideProgress", "length": 0.2,
         "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]},
        {"name": "ShowPrize", "length": 0.35,
         "tracks": [
             {"property": "alpha", "keys": [[0, 1], [1, 1]]},
             {"property": "active", "path": "Offer", "keys": [[0, False]]},
             {"property": "active", "path": "Prize", "keys": [[0, True]]},
             {"property": "scale", "path": "Prize", "interpolation": "smooth",
              "keys": [[0, [0.7, 0.7, 0.7]], [0.65, [1.08, 1.08, 1.08]], [1, [1, 1, 1]]]}]},
        {"name": "HidePrize", "length": 0.2,
         "tracks": [{"property": "alpha", "keys": [[0, 1], [1, 0]]}]},
    ],
}

COUNTDOWN_SECONDS = 5
# Digit n shows during the n-th last second of the countdown; the last one stays at the end.
DIGIT_KEYS = {5: [[0, True], [0.2, False]],
              4: [[0, False], [0.2, True], [0.4, False]],
              3: [[0, False], [0.4, True], [0.6, False]],
              2: [[0, False], [0.6, True], [0.8, False]],
              1: [[0, False], [0.8, True]]}
REVIVE_COUNTDOWN = {
    "comment": "The lose window's offer countdown: five digits (Digit5 .. Digit1) over a draining bar (Track/Fill). IdleReviveCountdown holds it full at 5; ReviveCountdown counts down over five seconds, holds the empty bar and raises CountdownEnded (SkipOrReviveCountdownHandler) at its end.",
    "default": "IdleReviveCountdown",
    "states": [
        {"name": "IdleReviveCountdown", "length": 1, "loop": True,
         "tracks": [{"property": "active", "path": "Digit" + str(n), "keys": [[0, n == 5]]} for n in range(1, 6)] +
                   [{"property": "scale", "path": "Track/Fill", "keys": [[0, [1, 1, 1]]]}]},
        {"name": "ReviveCountdown", "length": COUNTDOWN_SECONDS,
         "tracks": [{"property": "active", "path": "Digit" + str(n), "keys": DIGIT_KEYS[n]} for n in range(1, 6)] +
                   [{"property": "scale", "path": "Track/Fill", "keys": [[0, [1, 1, 1]], [1, [0, 1, 1]]]}],
         "events": [{"time": 1, "method": "CountdownEnded"}]},
    ],
}


def write(path, data):
    full = os.path.join(ROOT, path)
    with open(full, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


def main():
    write("ui/win_window.json", win_window())
    write("ui/lose_window.json", lose_window())
    write("ui/accumulation_bar.json", accumulation_bar())
    write("animators/accumulation_group.json", ACCUMULATION_GROUP)
    write("animators/revive_countdown.json", REVIVE_COUNTDOWN)


if __name__ == "__main__":
    main()
