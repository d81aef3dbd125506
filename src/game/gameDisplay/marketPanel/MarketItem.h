#pragma once
#include <string>

#include "engine/display/Sprite.h"
#include "game/saveSystem/IObjectWithDataArray.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace tallyhaven {

// The base of every row of the shop. The panel calls onShow / onHide as it opens and closes, asks
// isAvailable for the bottom bar's news, keeps each row's array in its record under the row's key,
// and stacks the rows again whenever one announces SIZE_CHANGED. A row that keeps nothing has the
// key NO_SAVE.
class MarketItem : public engine::Sprite, public IObjectWithSeveralLangs, public IObjectWithDataArray {
  public:
    static inline const std::string SIZE_CHANGED = "sizeChanged";
    static inline const std::string NO_SAVE = "noSave";

    ~MarketItem() override;

    virtual void onShow() {}
    virtual void onHide() {}
    // The height the panel gives the row when it stacks them.
    virtual double getHeight() const { return height(); }
    // Whether the player can buy or activate something here right now.
    virtual bool isAvailable() const { return false; }
    void updateLang() override {}
    DataArray getDataArray() const override { return {}; }
    void setDataArray(const DataArray*) override {}
    std::string getDataArrayKey() const override { return NO_SAVE; }
};

}  // namespace tallyhaven
