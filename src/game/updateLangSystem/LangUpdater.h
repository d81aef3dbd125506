#pragma once
#include <vector>

#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace tallyhaven {

// Tells every registered text-bearing object to redraw its texts, in registration order. A
// language change is always AppStrings::setLang followed by updateLang() here.
class LangUpdater {
  public:
    void addObjectForUpdateLang(IObjectWithSeveralLangs& object) { aObjectsForUpdateLang.push_back(&object); }
    void updateLang() {
        for (auto* o : aObjectsForUpdateLang) o->updateLang();
    }

  private:
    std::vector<IObjectWithSeveralLangs*> aObjectsForUpdateLang;
};

}  // namespace tallyhaven
