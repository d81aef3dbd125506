"""Stores for the window measurements, as the game writes them after a first start."""
import json
import time

ROWS = [(2, 2, 20), (172, 110, 8), (28440, 2860, 1.77), (2260000, 77000, 0.52), (197440000, 2460000, 0.17),
        (14e9, 6e7, 0.07), (3.2042e12, 6.93e9, 0.023), (4.054266e13, 4.16e10, 0.009), (5.0344e14, 2.5835e11, 0.004)]


def business(opened, managed, profit, cost, speed):
    return [opened, managed, 10, profit, cost, 0, speed, 0, 85, 55, 0, 250, 2, 15, False, False, 0]


def store(managed, opened, stars, money):
    rows = [business(i < opened, i < managed, *r) for i, r in enumerate(ROWS)]
    return {"aSimpleData": [
        ["moneyCounter", ["money"], [money]], ["starsCounter", ["stars"], [stars]], ["pointsCounter", ["points"], [0]],
        ["businessPanelData", ["businessDataArray%d" % i for i in range(len(rows))], rows],
        ["settingsData", ["cbSound", "cbMusic", "lang"], [0, 0, 1]],
        ["offlineProfitPanel", ["saveTime"], [time.time() * 1000]], ["bannerController", ["isFirstPlay"], [0]],
        ["firstLangSelectData", ["isShown"], [1]], ["gameDisplayDataKey", ["isFirstPlay"], [0]]]}


# nine: every business open and managed, 50 stars (the gold game, the roulette and the shop pulse);
# pulse: the same buttons pulsing over rows that stand still; calm: the same still rows, nothing new.
STORES = {
    "nine": store(9, 9, 50, 1e15),
    "pulse": store(0, 9, 50, 1e15),
    "calm": store(0, 9, 0, 0),
}


def write(name, folder):
    with open(folder + "/tallyhaven70516.json", "w") as f:
        json.dump(STORES[name], f)
