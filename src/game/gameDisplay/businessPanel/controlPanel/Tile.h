#pragma once
#include <string>

#include "engine/display/Sprite.h"
#include "game/updateLangSystem/IObjectWithSeveralLangs.h"

namespace tallyhaven {

class Business;

// One tile of the business control panel's column. The panel sets the business on every tile,
// calls onShow / onHide each time it opens and closes, and stacks the tiles again whenever one
// announces SIZE_CHANGED. Tiles follow their business only while the panel is open.
class Tile : public engine::Sprite, public IObjectWithSeveralLangs {
  public:
    static inline const std::string SIZE_CHANGED = "sizeChanged";

    explicit Tile(double width);
    ~Tile() override;

    virtual void setBusiness(Business& business);
    // Whether the tile is part of the column now.
    virtual bool isNeed() const { return true; }
    // The height the column gives the tile; by default its drawn height.
    virtual double getHeight() const { return height(); }
    virtual void onShow() {}
    virtual void onHide() {}
    void dispatchSizeChanged() { dispatchEventWith(SIZE_CHANGED); }
    void updateLang() override {}

    Business* getBusiness() const { return business; }

  protected:
    Business* business = nullptr;
    double tileWidth;
};

}  // namespace tallyhaven
