#pragma once
#include <memory>
#include <string>

#include "game/gameDisplay/missionsPanel/MissionItem.h"

namespace engine {
class Image;
class Quad;
class TextField;
}  // namespace engine

namespace tallyhaven {

class AppString;
class BundleForMissions;
class CachedLayer;

// One task row: its icon, the title, the description, the prize line and a mark that tells
// whether the task is done. Everything is drawn as one picture, made again only after a change
// (a new description, completion, a language change).
//
// A concrete task watches its source from onStart() until its goal is met, then stops watching and
// calls complete(): the row is marked done, the reward goes into the points and a card announces
// the task. A task loaded as done is marked done without any of that and never watches.
class SimpleMissionItem : public MissionItem {
  public:
    static constexpr double ICON_COLUMN = 50;
    static constexpr double STATUS_COLUMN = 53;
    static constexpr double TEXT_X = 55;
    static constexpr double TITLE_Y = 11;
    static constexpr double PRIZE_GAP = 8;
    static constexpr double REWARD_GAP = 10;
    static constexpr double BOTTOM_GAP = 14;
    static constexpr double SEPARATOR_HEIGHT = 0.77;
    static inline const std::string DONE_PICTURE = "markDone";
    static inline const std::string NOT_DONE_PICTURE = "markNotDone";

    // The title and the description are read in the current language at every language update.
    // The bundle and both texts must outlive the row.
    SimpleMissionItem(const BundleForMissions& bundle, double rowWidth, const std::string& iconPicture,
                      const AppString& title, const AppString& description, int pointsReward,
                      bool separator = false);
    ~SimpleMissionItem() override;

    bool isComplete() const { return m_isComplete; }

    double getHeight() const override;
    void updateLang() override;
    // [done].
    DataArray getDataArray() const override;
    // [true] marks the task done, paying and announcing nothing; anything else leaves it open.
    void setDataArray(const DataArray* array) override;

    const std::shared_ptr<engine::TextField>& getTitleField() const { return tfTitle; }
    const std::shared_ptr<engine::TextField>& getDescriptionField() const { return tfDescription; }
    const std::shared_ptr<engine::TextField>& getAwardField() const { return tfAward; }
    const std::shared_ptr<engine::Image>& getStatusIcon() const { return statusIcon; }
    const std::shared_ptr<engine::Quad>& getSeparator() const { return separatorLine; }
    // The cached picture the row is drawn from.
    const std::shared_ptr<CachedLayer>& getContent() const { return content; }

  protected:
    // Which of the two texts heads the card: the money tasks lead with "Task completed!", the
    // others with their own title.
    enum class Card { COMPLETE_OVER_TITLE, TITLE_OVER_COMPLETE };

    void changeDescription(const std::string& text);
    void setComplete();
    void playSimpleCompleteSound();
    // The end of a task that met its goal (the task has stopped watching first): done, paid,
    // announced and, when asked, heard. Runs once.
    void complete(Card card, bool withSound = true);

    const BundleForMissions& bundle;
    std::shared_ptr<engine::TextField> tfTitle;

  private:
    void layOut();

    double rowWidth;
    std::string iconPicture;
    const AppString& title;
    const AppString& description;
    int pointsReward;
    bool m_isComplete = false;
    std::shared_ptr<CachedLayer> content;
    std::shared_ptr<engine::Image> icon;
    std::shared_ptr<engine::TextField> tfDescription;
    std::shared_ptr<engine::TextField> tfAward;
    std::shared_ptr<engine::TextField> tfReward;
    std::shared_ptr<engine::Image> statusIcon;
    std::shared_ptr<engine::Quad> separatorLine;
};

}  // namespace tallyhaven
