/*
 * Asks for the language once and remembers that it was asked. When its turn in the queue comes,
 * the entry either closes at once or builds its picture, title and two buttons and listens for a
 * tap; the tap stores the answer, switches the texts and closes the entry. The saved flag has to
 * be restored through setData() before that turn, or the question is put again.
 */
#include "game/gameDisplay/FirstLangSelect.h"

#include "engine/display/Image.h"
#include "engine/display/TextField.h"
#include "engine/display/Texture.h"
#include "engine/input/TouchEvent.h"
#include "game/AppStrings.h"
#include "game/gameDisplay/SoundPlayerNames.h"
#include "game/saveSystem/Data.h"
#include "game/updateLangSystem/LangUpdater.h"
#include "game/utils/Fonts.h"
#include "game/utils/Pictures.h"
#include "game/utils/SoundPlayerSingleton.h"
#include "game/utils/buttonModer/ButtonModer.h"
#include "game/utils/tutorialMaster/TutorialMaster.h"

namespace tallyhaven {

namespace {
constexpr double TITLE_Y = 200;
constexpr double TITLE_SIZE = 15;
constexpr double CAPTION_SIZE = 13;
// Between the title and the buttons, and from the centre line to each button.
constexpr double GAP = 10;
constexpr double CAPTION_GAP = 4;
constexpr std::uint32_t WHITE = 0xFFFFFF;
}  // namespace

FirstLangSelect::FirstLangSelect(LangUpdater& updater) : langUpdater(updater) {}

FirstLangSelect::~FirstLangSelect() = default;

void FirstLangSelect::onAddToTutorialMaster(TutorialMaster& master) {
    Tutorial::onAddToTutorialMaster(master);
    if (isShown) {
        dispatchClose();
        return;
    }
    // The button pointer doubles as the mark that the screen is built, so being added a second
    // time does not stack another set of children.
    if (!bEnglish) build(master.getWidth(), master.getHeight());
    master.setFillBackground(FILL_ALPHA);
    auto listen = [this](const std::shared_ptr<engine::Image>& button, std::string_view lang) {
        // The listener holds a bare button pointer and a view of the language code; the members
        // keep the buttons alive, and the text behind the view must outlive the subscription.
        return button->addEventListener(
            engine::TouchEvent::TOUCH, [this, b = button.get(), lang](engine::Event& e) {
                if (static_cast<engine::TouchEvent&>(e).getTouch(b, engine::TouchPhase::ENDED)) choose(lang);
            });
    };
    englishSub = listen(bEnglish, AppStrings::EN);
    russianSub = listen(bRussian, AppStrings::RU);
}

void FirstLangSelect::build(double width, double height) {
    auto background = std::make_shared<engine::Image>(Pictures::get("langSelectBackground"));
    background->setWidth(width);
    background->setHeight(height);
    addChild(background);

    auto title =
        std::make_shared<engine::TextField>(width, 0, "Select language", Fonts::BODY, TITLE_SIZE, WHITE);
    title->setHAlign(engine::HAlign::CENTER);
    // The field is created with height 0 and grows to its text, so this has to be set before
    // boxHeight() is read for the buttons' top.
    title->setAutoSize(engine::AutoSize::VERTICAL);
    title->setTouchable(false);
    title->setY(TITLE_Y);
    addChild(title);

    const double centre = width / 2, top = TITLE_Y + title->boxHeight() + GAP;
    const double buttonWidth = Pictures::get("langButtonEnglish")->width();
    // With a width of 960 and a button 60 wide, the English button spans 410 to 470 and the
    // Russian one starts at 490, leaving GAP on either side of the centre line.
    bEnglish = addLangButton("langButtonEnglish", "English", centre - GAP - buttonWidth, top);
    bRussian = addLangButton("langButtonRussian", "Русский", centre + GAP, top);
}

std::shared_ptr<engine::Image> FirstLangSelect::addLangButton(const std::string& picture,
                                                              const std::string& caption, double x,
                                                              double y) {
    auto button = std::make_shared<engine::Image>(Pictures::get(picture));
    button->setPosition(x, y);
    addChild(button);
    ButtonModer::addButton(button);
    // Wide enough for either caption, centred under its button.
    const double captionWidth = 3 * button->width();
    auto tf = std::make_shared<engine::TextField>(captionWidth, 0, caption, Fonts::BODY, CAPTION_SIZE, WHITE);
    tf->setHAlign(engine::HAlign::CENTER);
    tf->setAutoSize(engine::AutoSize::VERTICAL);
    tf->setTouchable(false);
    // For a button 60 wide the caption box is 180 wide and starts 60 to the left of the button, so
    // both share one centre.
    tf->setPosition(x + (button->width() - captionWidth) / 2, y + button->height() + CAPTION_GAP);
    addChild(tf);
    return button;
}

void FirstLangSelect::choose(std::string_view lang) {
    // One choice only: a second finger lifting in the same frame must not choose again.
    englishSub.reset();
    russianSub.reset();
    isShown = true;
    SoundPlayerSingleton::playSound(SoundPlayerNames::SOUND_CLICK_4);
    AppStrings::setLang(lang);
    langUpdater.updateLang();
    // Closing comes last, so whatever answers it finds the flag and the language already set.
    dispatchClose();
}

std::unique_ptr<IData> FirstLangSelect::getData() {
    auto data = std::make_unique<Data>(DATA_KEY);
    data->putNumber("isShown", isShown ? 1 : 0);
    return data;
}

void FirstLangSelect::setData(const IData* data) {
    if (!data) return;
    // A missing or unreadable number leaves the choice to be made, as a stored 0 does.
    const double v = data->getNumber("isShown");
    // NaN != 0 is true, so without the v == v test an unreadable number would count as a choice
    // already made.
    isShown = v == v && v != 0;
}

}  // namespace tallyhaven
