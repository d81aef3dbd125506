#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Subscription.h"
#include "game/saveSystem/IObjectWithData.h"
#include "game/utils/tutorialMaster/Tutorial.h"

namespace engine {
class Image;
class TextField;
}  // namespace engine

namespace tallyhaven {

class LangUpdater;

// The full-screen language choice of the first game, the first entry of the tutorial queue. Once
// the player has chosen, it closes itself as soon as its turn comes at every later start.
class FirstLangSelect : public Tutorial, public IObjectWithData {
  public:
    static inline const std::string DATA_KEY = "firstLangSelectData";
    static constexpr double FILL_ALPHA = 0.75;

    explicit FirstLangSelect(LangUpdater& langUpdater);
    ~FirstLangSelect() override;

    void onAddToTutorialMaster(TutorialMaster& master) override;

    std::unique_ptr<IData> getData() override;
    void setData(const IData* data) override;
    std::string getDataKey() const override { return DATA_KEY; }

    bool getIsShown() const { return isShown; }
    // The two buttons, present once the screen was built.
    const std::shared_ptr<engine::Image>& getEnglishButton() const { return bEnglish; }
    const std::shared_ptr<engine::Image>& getRussianButton() const { return bRussian; }

  private:
    void build(double width, double height);
    std::shared_ptr<engine::Image> addLangButton(const std::string& picture, const std::string& caption,
                                                 double x, double y);
    void choose(std::string_view lang);

    LangUpdater& langUpdater;
    bool isShown = false;
    std::shared_ptr<engine::Image> bEnglish;
    std::shared_ptr<engine::Image> bRussian;
    engine::Subscription englishSub;
    engine::Subscription russianSub;
};

}  // namespace tallyhaven
