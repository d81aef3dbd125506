#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/display/Sprite.h"

namespace engine {
class Quad;
class ScrollContainer;
class TextField;
}  // namespace engine

namespace tallyhaven {

class ShowAnimator;

// The frame the shop and the tasks panel share: a dark veil over the whole game area and, in a
// 260-unit column centred 71 units below the top, a 65-unit header (its picture, the panel's
// icon and the title in a dark shade of the header colour, drawn as one picture), a faint shadow
// under it and a scrolling list of rows on a light grey backing, with 16 units of room under the
// last row. Rows are stacked top to bottom by their heights, again whenever one of them
// announces that its height changed.
class ListPanel : public engine::Sprite {
  public:
    static constexpr double WIDTH = 260;
    static constexpr double TOP = 71;
    static constexpr double HEADER_HEIGHT = 65;
    static constexpr double LIST_HEIGHT = 358;
    static constexpr double BOTTOM_SPACE = 16;
    static constexpr double BACKDROP_ALPHA = 163.0 / 255;
    static constexpr std::uint32_t LIST_COLOR = 0xEAEAEA;
    // The pop-in grows about this point of the content column.
    static constexpr double SHOW_CENTRE_Y = 130;
    // What the banner takes at the top.
    static constexpr double BANNER_SHIFT = 45;

    ~ListPanel() override;

    // The banner took room at the top: the column moves down and the list gets shorter.
    void onGameDisplaySizeChanged();

    const std::shared_ptr<engine::Sprite>& getLayout() const { return layout; }
    const std::shared_ptr<engine::ScrollContainer>& getScroll() const { return scroll; }
    const std::shared_ptr<engine::Quad>& getBacking() const { return backing; }
    const std::shared_ptr<engine::Quad>& getBottomSpace() const { return bottomSpace; }
    const std::shared_ptr<engine::TextField>& getTitle() const { return tfTitle; }

  protected:
    ListPanel(double gameWidth, ShowAnimator& showAnimator, const std::string& headerPicture,
              const std::string& iconPicture, std::uint32_t headerColor, const std::string& title);

    void setTitle(const std::string& title);
    // Pops the column in (the panel's own visibility is the caller's).
    void popIn();

    // Appends the row to the list and to `rows`, and stacks the list again now and whenever the
    // row announces Row::SIZE_CHANGED. `rows` is the panel's own list and lives as long as it.
    template <class Row>
    void addRow(std::vector<std::shared_ptr<Row>>& rows, std::shared_ptr<Row> row) {
        addToList(row);
        sizeSubs.push_back(row->addEventListener(Row::SIZE_CHANGED, [this, &rows] { stackRows(rows); }));
        rows.push_back(std::move(row));
        stackRows(rows);
    }

    // Each row at the previous row's top plus its height; the backing and the room under them
    // follow the last row.
    template <class Row>
    void stackRows(const std::vector<std::shared_ptr<Row>>& rows) {
        double y = 0;
        for (const auto& row : rows) {
            row->setY(y);
            y += row->getHeight();
        }
        setListBottom(y);
    }

    // Throws std::logic_error(message) when two rows share a data-array key; rows whose key is
    // `exempt` (when given) keep nothing and are not compared.
    template <class Row>
    static void checkDataKeys(const std::vector<std::shared_ptr<Row>>& rows, const std::string& message,
                              const std::string* exempt = nullptr) {
        for (const auto& row : rows) {
            const std::string key = row->getDataArrayKey();
            if (exempt && key == *exempt) continue;
            const auto same = std::count_if(
                rows.begin(), rows.end(), [&](const auto& other) { return other->getDataArrayKey() == key; });
            if (same > 1) throw std::logic_error(message);
        }
    }

  private:
    void buildHeader(const std::string& headerPicture, const std::string& iconPicture,
                     std::uint32_t headerColor, const std::string& title);
    void addToList(const std::shared_ptr<engine::DisplayObject>& row);
    void setListBottom(double y);

    ShowAnimator& showAnimator;
    std::shared_ptr<engine::Quad> veil;
    std::shared_ptr<engine::Sprite> layout;
    std::shared_ptr<engine::Sprite> header;
    std::shared_ptr<engine::TextField> tfTitle;
    std::shared_ptr<engine::ScrollContainer> scroll;
    std::shared_ptr<engine::Quad> backing;
    std::shared_ptr<engine::Quad> bottomSpace;
    std::vector<engine::Subscription> sizeSubs;
};

}  // namespace tallyhaven
