#!/usr/bin/env python3
"""Writes the three reward windows of the interface and their animators:

  assets/resources/ui/prize_machine_window.json   nine closed chests, three key slots, the
                                                  skin marker, the key-refill offer
  assets/resources/ui/ads_chests_window.json      one chest opened by a rewarded video
  assets/resources/ui/daily_window.json           the seven-day calendar with its claim buttons
                                                  and countdown
  assets/resources/animators/prize_*.json         the prize machine's state machines

The windows use the interface's look (cream panel, green header, green and grey buttons on
a dimmed screen, canvas units of a 1080 x 1920 reference). Standard library only; run it
again after changing a layout here.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources")

CREAM = [0.96, 0.94, 0.89, 1]
GREEN_HEADER = [0.19, 0.33, 0.24, 1]
GREEN_BUTTON = [0.22, 0.56, 0.33, 1]
GREY_BUTTON = [0.55, 0.57, 0.6, 1]
AD_BUTTON = [0.91, 0.55, 0.16, 1]
DARK_TEXT = [0.17, 0.18, 0.2, 1]
WHITE = [1, 1, 1, 1]
DIM = [0.03, 0.05, 0.04, 0.72]
CHEST_BODY = [0.47, 0.29, 0.16, 1]
CHEST_LID = [0.58, 0.37, 0.2, 1]
CHEST_BAND = [0.93, 0.74, 0.27, 1]
CHEST_INSIDE = [0.99, 0.9, 0.62, 1]
SLOT_BG = [0, 0, 0, 0.06]
# The currency panel (coins and keys) sits in the top 290 units, drawn before these windows:
# the prize machine leaves that strip undimmed so the coin count it pays into stays readable.
CURRENCY_STRIP = 290


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=None, pos=(0, 0), size=(0, 0)):
    anchor_max = anchor_max or anchor_min
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    return r


def full():
    return rect((0, 0), (1, 1))


def image(color, sprite=None, raycast=False):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(value, size, color=DARK_TEXT, align="MiddleCenter", min_size=None):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
            "resizeTextForBestFit": True, "resizeTextMinSize": min_size or max(16, size * 55 // 100),
            "resizeTextMaxSize": size}


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(value, size, color=WHITE, name="Label"):
    return obj(name, [full(), text(value, size, color)])


def button(name, r, color, caption, size, on_click, children=None, active=True, extra=None):
    comps = [r, image(color, raycast=True), {"type": "Button", "onClick": on_click}] + (extra or [])
    return obj(name, comps, [label(caption, size)] + (children or []), active)


def call(component, method, argument=None, target="@"):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def header(title, margin=220):
    """The green title bar; `margin` keeps the title clear of a close button in the corner."""
    return obj("Header", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 190)), image(GREEN_HEADER)],
               [obj("Title", [rect((0, 0), (1, 1), size=(-margin, -40)), text(title, 78, WHITE, min_size=42)])])


def window_root(name, controller, animator="window", alpha=0):
    return [full(), {"type": "CanvasGroup", "alpha": alpha},
            {"type": "Animator", "Controller": animator, "UpdateMode": "UnscaledTime"},
            {"type": "WindowTouchGate"}, controller]


def coin_row(name, size, count_name, value, active=True, text_color=DARK_TEXT, font=56):
    """A coin icon beside its amount, centred in the parent."""
    return obj(name, [full()], [
        obj("Icon", [rect((0.5, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(size, size)), image(WHITE, "ui/icons/coin")]),
        obj(count_name, [rect((0.5, 0.5), pivot=(0, 0.5), pos=(4, 0), size=(size * 2.4, size)),
                         text(value, font, text_color, "MiddleLeft")]),
    ], active)


# ---------------------------------------------------------------------------------------------
# Prize machine

CHESTS = 9
KEY_SLOTS = 3
CHEST_SIZE = 236
CHEST_STEP = 262


def chest(i):
    at = f"@Panel/MainGroup/Chests/Chest{i}"
    col, row = i % 3, i // 3
    x = (col - 1) * CHEST_STEP
    y = 262 - row * CHEST_STEP
    return obj(f"Chest{i}", [
        rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(x, y), size=(CHEST_SIZE, CHEST_SIZE)),
        image(CHEST_INSIDE, raycast=True),
        # An opened chest is no longer interactable but keeps its colours.
        {"type": "Button", "disabledColor": [1, 1, 1, 1],
         "onClick": [call("PrizeComponent", "ClickToPrize_GUIAction", target=at)]},
        # An opened chest stays open while the chests are put away for the key offer and back.
        {"type": "Animator", "Controller": "prize_chest", "UpdateMode": "UnscaledTime", "KeepStateOnDisable": True},
        {"type": "PrizeComponent", "SkinIcon": f"{at}/SkinIcon", "SkinIconObject": f"{at}/SkinIcon", "Coins": f"{at}/Coins",
         "CoinsCountText": f"{at}/Coins/Count", "Button": at, "Animator": at},
    ], [
        # The closed look covers the opened one until the chest unlocks.
        obj("Closed", [full(), image(CHEST_BODY)], [
            obj("Lid", [rect((0, 1), (1, 1), (0.5, 1), size=(0, 92)), image(CHEST_LID)]),
            obj("Band", [rect((0, 1), (1, 1), (0.5, 1), pos=(0, -92), size=(0, 22)), image(CHEST_BAND)]),
            obj("Lock", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -103), size=(70, 70)), image(CHEST_BAND, "ui/icons/circle")]),
            obj("Keyhole", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -103), size=(44, 44)), image([0.3, 0.18, 0.1, 1], "ui/icons/key")]),
        ]),
        obj("Coins", [full()], [
            obj("Icon", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 30), size=(110, 110)), image(WHITE, "ui/icons/coin")]),
            obj("Count", [rect((0, 0), (1, 0), (0.5, 0), pos=(0, 18), size=(-20, 70)), text("0", 60, DARK_TEXT)]),
        ], active=False),
        obj("SkinIcon", [rect((0.5, 0.5), pivot=(0.5, 0.5), size=(190, 190)), image(WHITE)], active=False),
    ])


def key_slot(i):
    x = (i - (KEY_SLOTS - 1) / 2) * 120
    return obj(f"Slot{i}", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(x, 0), size=(100, 100))], [
        obj("Empty", [full(), image([1, 1, 1, 0.9], "ui/icons/key_empty")]),
        obj("Key", [full(), image(WHITE, "ui/icons/key")]),
    ])


def prize_machine_window():
    panel_h = 1480
    main = obj("MainGroup", [full(), {"type": "CanvasGroup"}], [
        obj("SkinReward", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -212), size=(560, 120)), image([0.93, 0.74, 0.27, 0.35])], [
            obj("Icon", [rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(104, 104)), image(WHITE)]),
            obj("Label", [rect((0, 0), (1, 1), pivot=(0, 0.5), pos=(136, 0), size=(-150, 0)),
                          text("A SKIN IS INSIDE ONE CHEST!", 46, DARK_TEXT, "MiddleLeft")]),
        ], active=False),
        obj("Chests", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 10), size=(800, 800))],
            [chest(i) for i in range(CHESTS)] + [
                # Blocks a second chest while one opens, and every chest once no key is left.
                obj("LockUi", [full(), image([0, 0, 0, 0], raycast=True)], active=False)]),
        obj("Keys", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 240), size=(400, 100))],
            [key_slot(i) for i in range(KEY_SLOTS)]),
        obj("Caption", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(820, 150)),
                        {"type": "Animator", "Controller": "prize_caption", "UpdateMode": "UnscaledTime"}], [
            obj("Pick", [full(), text("USE A KEY TO OPEN A CHEST", 54, DARK_TEXT)]),
            obj("Spent", [full(), text("NO KEYS LEFT", 54, DARK_TEXT)], active=False),
            button("TapToContinue", rect((0.5, 0.5), pivot=(0.5, 0.5), size=(560, 150)), GREEN_BUTTON,
                   "TAP TO CONTINUE", 56,
                   [call("PrizeMachineWindowController", "TapToContinue_GUIAction")], active=False),
        ]),
    ])
    ads = obj("AdsGroup", [full(), {"type": "CanvasGroup"}], [
        obj("Keys", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 250), size=(400, 130))],
            [obj(f"Key{i}", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=((i - 1) * 130, 0), size=(120, 120)),
                             image(WHITE, "ui/icons/key")]) for i in range(3)]),
        obj("Text", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 40), size=(780, 220)),
                     text("OUT OF KEYS!\nWatch a video for 3 more.", 58, DARK_TEXT)]),
        button("AdsButton", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -190), size=(560, 160)), AD_BUTTON,
               "GET 3 KEYS", 62, [call("PrizeMachineWindowController", "ShowAds_GUIAction")]),
        obj("NoAds", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -320), size=(700, 90)), {"type": "CanvasGroup", "alpha": 0},
                      {"type": "Animator", "Controller": "not_enough_coins", "UpdateMode": "UnscaledTime"}],
            [obj("Bg", [full(), image([0.75, 0.2, 0.16, 0.92])]), label("NO VIDEO RIGHT NOW, TRY LATER", 40)]),
        obj("Skip", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(420, 130)),
                     {"type": "Animator", "Controller": "prize_skip", "UpdateMode": "UnscaledTime"}], [
            button("Button", full(), GREY_BUTTON, "NO, THANKS", 52,
                   [call("PrizeMachineWindowController", "Skip_GUIAction")], active=False),
        ]),
    ], active=False)
    controller = {
        "type": "PrizeMachineWindowController",
        "_animator": "@", "_adsButton": "@Panel/AdsGroup/AdsButton", "_cancelAnimation": "@Panel/AdsGroup/Skip",
        "_selectBoxTextAnimator": "@Panel/MainGroup/Caption", "_skinReward": "@Panel/MainGroup/SkinReward",
        "_skinRewardIcon": "@Panel/MainGroup/SkinReward/Icon",
        "_progressBarElements": [f"@Panel/MainGroup/Keys/Slot{i}/Key" for i in range(KEY_SLOTS)],
        "_lockUiObject": "@Panel/MainGroup/Chests/LockUi",
        "_prizeComponents": [f"@Panel/MainGroup/Chests/Chest{i}" for i in range(CHESTS)],
        "NoAdsAvailable": "@Panel/AdsGroup/NoAds",
    }
    return obj("PrizeMachineWindow", window_root("PrizeMachineWindow", controller, "prize_machine_window"), [
        obj("Dim", [rect((0, 0), (1, 1), (0.5, 0), size=(0, -CURRENCY_STRIP)), image(DIM, raycast=True)]),
        obj("Panel", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -110), size=(960, panel_h)), image(CREAM, raycast=True)], [
            header("PRIZE MACHINE"), main, ads]),
    ])


# ---------------------------------------------------------------------------------------------
# Ads chests


def ads_chests_window():
    controller = {
        "type": "AdsChestsWindowController",
        "_animator": "@", "_tapToContinueButton": "@Panel/TapToContinue", "_skipButton": "@Panel/Skip",
        "_adsButton": "@Panel/AdsButton", "_skinRewardIcon": "@Panel/Prize/Skin/Icon",
        "_coinsCountText": "@Panel/Prize/Coins/Count", "_coinsReward": "@Panel/Prize/Coins",
        "_skinReward": "@Panel/Prize/Skin", "_prizeGroup": "@Panel/Prize", "_offerGroup": "@Panel/Offer",
    }
    chest_rect = rect((0.5, 1), pivot=(0.5, 1), size=(420, 360))
    closed_chest = obj("Chest", [chest_rect], [
        obj("Body", [full(), image(CHEST_BODY)]),
        obj("Lid", [rect((0, 1), (1, 1), (0.5, 1), size=(0, 140)), image(CHEST_LID)]),
        obj("Band", [rect((0, 1), (1, 1), (0.5, 1), pos=(0, -140), size=(0, 34)), image(CHEST_BAND)]),
        obj("Lock", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -157), size=(110, 110)), image(CHEST_BAND, "ui/icons/circle")]),
        obj("Keyhole", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -157), size=(70, 70)), image([0.3, 0.18, 0.1, 1], "ui/icons/key")]),
    ])
    offer = obj("Offer", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -260), size=(800, 600))], [
        closed_chest,
        obj("Text", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -390), size=(780, 200)),
                     text("Watch a video to open the chest: coins or a new tool skin!", 52, DARK_TEXT)]),
    ])
    # The opened chest, and on it the prize the video won (one of the two).
    prize = obj("Prize", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -260), size=(800, 600))], [
        obj("Opened", [chest_rect, image(CHEST_BODY)], [
            obj("Inside", [rect((0, 0), (1, 1), size=(-28, -28)), image(CHEST_INSIDE)])]),
        obj("Coins", [full()], [
            obj("Icon", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -130), size=(150, 150)), image(WHITE, "ui/icons/coin")]),
            obj("Count", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -275), size=(400, 110)), text("0", 96, DARK_TEXT)]),
            obj("Label", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -410), size=(780, 120)), text("YOU GOT COINS!", 64, GREEN_HEADER)]),
        ], active=False),
        obj("Skin", [full()], [
            obj("Icon", [rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -180), size=(260, 260)), image(WHITE)]),
            obj("Label", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -410), size=(780, 120)), text("YOU GOT A NEW SKIN!", 64, GREEN_HEADER)]),
        ], active=False),
    ], active=False)
    return obj("AdsChestsWindow", window_root("AdsChestsWindow", controller), [
        obj("Dim", [full(), image(DIM, raycast=True)]),
        obj("Panel", [rect((0.5, 0.5), pivot=(0.5, 0.5), size=(900, 1300)), image(CREAM, raycast=True)], [
            header("BONUS CHEST"),
            offer,
            prize,
            button("AdsButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 250), size=(560, 160)), AD_BUTTON, "OPEN", 66,
                   [call("AdsChestsWindowController", "ShowAds_GUIAction")]),
            button("TapToContinue", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 250), size=(560, 160)), GREEN_BUTTON,
                   "CONTINUE", 66, [call("AdsChestsWindowController", "TapToContinue_GUIAction")], active=False),
            button("Skip", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(420, 130)), GREY_BUTTON, "NO, THANKS", 52,
                   [call("AdsChestsWindowController", "Skip_GUIAction")], active=False),
        ]),
    ])


# ---------------------------------------------------------------------------------------------
# Daily rewards

DAYS = 7
CELL_W, CELL_H = 210, 280


def day_cell(i, skin_icon):
    n = i + 1
    at = f"@Panel/Days/Day{n}"
    if i < 4:
        x, y = (i - 1.5) * 225, 165
    else:
        x, y = (i - 5) * 225, -145
    return obj(f"Day{n}", [
        rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(x, y), size=(CELL_W, CELL_H)),
        {"type": "CanvasGroup"},
        {"type": "DailyDayController", "DayNumber": n, "ActiveDayBG": f"{at}/ActiveBG", "NotActiveDayBG": f"{at}/NotActiveBG",
         "CoinsReward": f"{at}/Coins/Count", "CoinsGroup": f"{at}/Coins", "CarGroup": f"{at}/Skin", "Canvas": at},
    ], [
        obj("NotActiveBG", [full(), image([0.86, 0.83, 0.76, 1])]),
        obj("ActiveBG", [full(), image(CHEST_BAND)], [
            obj("Inner", [rect((0, 0), (1, 1), size=(-14, -14)), image([1, 0.95, 0.78, 1])]),
        ], active=False),
        obj("DayLabel", [rect((0, 1), (1, 1), (0.5, 1), pos=(0, -8), size=(0, 56)), text(f"DAY {n}", 40, DARK_TEXT)]),
        obj("Coins", [full()], [
            obj("Icon", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -4), size=(96, 96)), image(WHITE, "ui/icons/coin")]),
            obj("Count", [rect((0, 0), (1, 0), (0.5, 0), pos=(0, 12), size=(-10, 60)), text("0", 46, DARK_TEXT)]),
        ]),
        obj("Skin", [full()], [
            obj("Icon", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -4), size=(124, 124)), image(WHITE, skin_icon)]),
            obj("Label", [rect((0, 0), (1, 0), (0.5, 0), pos=(0, 12), size=(-10, 60)), text("NEW SKIN", 38, DARK_TEXT)]),
        ], active=False),
    ])


def daily_window():
    calendar = json.load(open(os.path.join(ROOT, "config", "rewards", "daily_calendar.json")))
    skin_days = [d for d in calendar["Days"] if d.get("isSkin")]
    skin_icon = f"skins/icons/skin_{skin_days[0]['Value']}_unlocked" if skin_days else ""
    controller = {
        "type": "DailyWindowController",
        "Days": [f"@Panel/Days/Day{i + 1}" for i in range(DAYS)],
        "ButtonsGroup": "@Panel/ButtonsGroup", "OneButtonGroup": "@Panel/OneButtonGroup",
        "CounterGroup": "@Panel/CounterGroup", "Counter": "@Panel/CounterGroup/Counter",
        "NoVideoHint": "@Panel/NoVideo",
    }
    plain = [call("DailyWindowController", "GetRewardPlain")]
    multiplied = [call("DailyWindowController", "GetRewardMultiplied")]
    return obj("DailyWindow", window_root("DailyWindow", controller), [
        obj("Dim", [full(), image(DIM, raycast=True)]),
        obj("Panel", [rect((0.5, 0.5), pivot=(0.5, 0.5), size=(960, 1240)), image(CREAM, raycast=True)], [
            header("DAILY REWARDS", 380),
            # The interface nests this window and points the close button at itself.
            obj("Close", [rect((1, 1), pivot=(1, 1), pos=(-28, -33), size=(124, 124)), image([0, 0, 0, 0.38], "ui/icons/circle", raycast=True),
                          {"type": "Button"}], [
                obj("Icon", [rect((0.5, 0.5), pivot=(0.5, 0.5), size=(92, 92)), image(WHITE, "ui/icons/close")])]),
            obj("Days", [rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 60), size=(900, 600))],
                [day_cell(i, skin_icon) for i in range(DAYS)]),
            obj("Hint", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 262), size=(820, 90)),
                         text("Come back every day for a bigger reward!", 44, DARK_TEXT)]),
            obj("ButtonsGroup", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(860, 170))], [
                button("Claim", rect((0, 0.5), pivot=(0, 0.5), size=(380, 160)), GREEN_BUTTON, "CLAIM", 62, plain),
                button("ClaimMultiplied", rect((1, 0.5), pivot=(1, 0.5), size=(440, 160)), AD_BUTTON, "CLAIM x3", 62, multiplied),
            ], active=False),
            # Over the hint line while no video is ready for the video claim.
            obj("NoVideo", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 262), size=(860, 90)), {"type": "CanvasGroup", "alpha": 0},
                            {"type": "Animator", "Controller": "not_enough_coins", "UpdateMode": "UnscaledTime"}],
                [obj("Bg", [full(), image([0.75, 0.2, 0.16, 1])]), label("NO VIDEO RIGHT NOW, TRY LATER", 40)]),
            obj("OneButtonGroup", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(860, 170))], [
                button("Claim", rect((0.5, 0.5), pivot=(0.5, 0.5), size=(460, 160)), GREEN_BUTTON, "CLAIM SKIN", 62, plain),
            ], active=False),
            obj("CounterGroup", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(860, 170))], [
                obj("Bg", [full(), image(SLOT_BG)]),
                obj("Counter", [rect((0, 0), (1, 1), size=(-40, -20)), text("NEW IN 0:00:00", 70, DARK_TEXT)]),
            ], active=False),
        ]),
    ])


# ---------------------------------------------------------------------------------------------
# Animators


def state(name, length=1, loop=False, nxt=None, tracks=None, events=None):
    s = {"name": name, "length": length}
    if loop:
        s["loop"] = True
    if nxt:
        s["next"] = nxt
    if tracks:
        s["tracks"] = tracks
    if events:
        s["events"] = events
    return s


def track(prop, keys, path="", interpolation=None):
    t = {"property": prop, "keys": keys}
    if path:
        t["path"] = path
    if interpolation:
        t["interpolation"] = interpolation
    return t


def active(path, on):
    return track("active", [[0, on]], path)


MAIN, ADS = "Panel/MainGroup", "Panel/AdsGroup"

ANIMATORS = {
    "prize_machine_window": {
        "comment": "The prize machine's window. Hidden is the rest state (the root's canvas group at alpha 0); ShowMain opens on the chest grid, HideMain and HideAds close from the grid or from the key-refill offer; the switches cross-fade the two groups. The switch to the offer calls ShowSkipButton a second after it starts, so the player can leave without watching.",
        "default": "Hidden",
        "states": [
            state("Hidden", loop=True),
            state("ShowMain", 0.3, nxt="MainIdle", tracks=[
                track("scale", [[0, [0.85, 0.85, 0.85]], [0.7, [1.04, 1.04, 1.04]], [1, [1, 1, 1]]], interpolation="smooth"),
                track("alpha", [[0, 0], [0.6, 1], [1, 1]]),
                active(MAIN, True), active(ADS, False), track("alpha", [[0, 1]], MAIN)]),
            state("MainIdle", loop=True),
            state("SwitchMainToAds", 1.4, nxt="AdsIdle", tracks=[
                track("alpha", [[0, 1], [0.15, 0]], MAIN), track("active", [[0, True], [0.16, False]], MAIN),
                track("active", [[0, False], [0.15, True]], ADS), track("alpha", [[0, 0], [0.15, 0], [0.3, 1]], ADS)],
                events=[{"time": 0.75, "method": "ShowSkipButton"}]),
            state("AdsIdle", loop=True),
            state("SwitchAdsToMain", 0.4, nxt="MainIdle", tracks=[
                track("alpha", [[0, 1], [0.45, 0]], ADS), track("active", [[0, True], [0.5, False]], ADS),
                track("active", [[0, False], [0.5, True]], MAIN), track("alpha", [[0, 0], [0.5, 0], [1, 1]], MAIN)]),
            state("HideMain", 0.2, nxt="Hidden", tracks=[
                track("scale", [[0, [1, 1, 1]], [1, [0.9, 0.9, 0.9]]], interpolation="smooth"),
                track("alpha", [[0, 1], [1, 0]])]),
            state("HideAds", 0.2, nxt="Hidden", tracks=[
                track("scale", [[0, [1, 1, 1]], [1, [0.9, 0.9, 0.9]]], interpolation="smooth"),
                track("alpha", [[0, 1], [1, 0]])]),
        ],
    },
    "prize_caption": {
        "comment": "The prize machine's caption: SelectActive asks for a chest; KeysSpent says no key is left while the last prize is in view; Switch replaces it with the pulsing tap-to-continue button.",
        "default": "SelectActive",
        "states": [
            state("SelectActive", loop=True, tracks=[active("Pick", True), active("Spent", False), active("TapToContinue", False)]),
            state("KeysSpent", loop=True, tracks=[active("Pick", False), active("Spent", True), active("TapToContinue", False)]),
            state("Switch", 1.4, loop=True, tracks=[
                active("Pick", False), active("Spent", False), active("TapToContinue", True),
                track("scale", [[0, [1, 1, 1]], [0.5, [1.07, 1.07, 1.07]], [1, [1, 1, 1]]], "TapToContinue", "smooth")]),
        ],
    },
    "prize_skip": {
        "comment": "The prize machine's skip button: CancelHidden keeps it off, ShowCancel pops it in and keeps it.",
        "default": "CancelHidden",
        "states": [
            state("CancelHidden", loop=True, tracks=[active("Button", False)]),
            state("ShowCancel", 0.3, nxt="CancelShown", tracks=[
                active("Button", True),
                track("scale", [[0, [0.6, 0.6, 0.6]], [0.7, [1.06, 1.06, 1.06]], [1, [1, 1, 1]]], "Button", "smooth")]),
            state("CancelShown", loop=True, tracks=[active("Button", True)]),
        ],
    },
    "prize_chest": {
        "comment": "One chest of the prize machine: LockedIdle shows it closed; Unlock pops it and opens it on its prize, which it keeps (Opened).",
        "default": "LockedIdle",
        "states": [
            state("LockedIdle", loop=True, tracks=[active("Closed", True), track("scale", [[0, [1, 1, 1]]])]),
            state("Unlock", 0.45, nxt="Opened", tracks=[
                track("scale", [[0, [1, 1, 1]], [0.3, [0.9, 0.9, 0.9]], [0.65, [1.12, 1.12, 1.12]], [1, [1, 1, 1]]], interpolation="smooth"),
                track("active", [[0, True], [0.3, False]], "Closed")]),
            state("Opened", loop=True, tracks=[active("Closed", False)]),
        ],
    },
}


def write(path, data):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("ui/prize_machine_window.json", prize_machine_window())
    write("ui/ads_chests_window.json", ads_chests_window())
    write("ui/daily_window.json", daily_window())
    for name, data in ANIMATORS.items():
        write(f"animators/{name}.json", data)


if __name__ == "__main__":
    main()
