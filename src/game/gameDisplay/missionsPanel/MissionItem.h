#pragma once
#include <string>

#include "engine/display/Sprite.h"
#include "game/saveSystem/IObjectWithDataArray.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace tallyhaven {

// The base of every row of the tasks panel: the points ladder and the tasks. The hooks do nothing
// here; a row announces SIZE_CHANGED after its height changed, and the panel stacks the rows again.
class MissionItem : public engine::Sprite, public IObjectWithSeveralLangs, public IObjectWithDataArray {
  public:
    static inline const std::string SIZE_CHANGED = "sizeChanged";
    static inline const std::string NULL_DATA_KEY = "nullDataKey";

    virtual void onShow() {}
    virtual void onHide() {}
    // Called once when play starts, after the saved state was loaded: tasks start watching here.
    virtual void onStart() {}
    // The height the row takes in the list.
    virtual double getHeight() const { return height(); }

    void updateLang() override {}
    DataArray getDataArray() const override { return {}; }
    void setDataArray(const DataArray*) override {}
    std::string getDataArrayKey() const override { return NULL_DATA_KEY; }
};

}  // namespace tallyhaven
