#pragma once

namespace engine {
class Stage;
}

namespace tallyhaven {

class BusinessesPanel;
class BuySellGame;
class MoneyCounter;
class NotificationMaster;
class PointsCounter;
class RouletteGame;
class SoundPlayer;
class StarsCounter;

// What the tasks watch and pay into, handed to every row of the tasks panel. It owns none of it:
// the game screen keeps all of it alive for the whole run.
class BundleForMissions {
  public:
    BundleForMissions(NotificationMaster& notificationMaster, MoneyCounter& moneyCounter,
                      StarsCounter& starsCounter, SoundPlayer& soundPlayer, engine::Stage& stage,
                      PointsCounter& pointsCounter, BusinessesPanel& businessPanel,
                      RouletteGame& rouletteGame, BuySellGame& buySellGame)
        : notificationMaster(notificationMaster),
          moneyCounter(moneyCounter),
          starsCounter(starsCounter),
          soundPlayer(soundPlayer),
          stage(stage),
          pointsCounter(pointsCounter),
          businessPanel(businessPanel),
          rouletteGame(rouletteGame),
          buySellGame(buySellGame) {}

    NotificationMaster& notificationMaster;
    MoneyCounter& moneyCounter;
    StarsCounter& starsCounter;
    SoundPlayer& soundPlayer;
    // The root of the main layer: every touch anywhere on the screen passes through it.
    engine::Stage& stage;
    PointsCounter& pointsCounter;
    BusinessesPanel& businessPanel;
    RouletteGame& rouletteGame;
    BuySellGame& buySellGame;
};

}  // namespace tallyhaven
