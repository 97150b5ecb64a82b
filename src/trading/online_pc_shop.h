#pragma once
// The online shop of the in-game computer: the week's stock of PCs and
// monitors in four age bands, their prices, the page's grid of listings with
// pictures composed from the parts' sprites, the detail window of one
// listing, and the order that sends a copy of the product by parcel.
//
// Entry i of every stock list belongs to listing slot i. An entry is null
// when the catalogue had nothing of its band; a sold product keeps its
// place with type -1 until the next week's stock replaces it.

#include <optional>
#include <vector>

#include "pcmodel/weighted_draw.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "records/save_script.h"

namespace bb {

class OnlinePcShop : public eng::Cloneable<OnlinePcShop> {
public:
    // Child 0 the content: its child 0 the picture container, child 1 the
    // specification label, child 2 the price label.
    eng::ObjectRef ListingWindow;
    // Its children are the listing slots, in order; each carries a button
    // and has child 0 the picture container, child 1 the price label.
    eng::ObjectRef Listings;
    // New, used, old, vintage.
    std::vector<eng::ObjectRef> subCategoryButtons;
    // The record of the listing last opened; none until then.
    PcDataPtr selectedProduct;
    int selectedProductSubCat = 0;
    // 0 PCs, 1 monitors.
    int productCategory = 0;
    // 0 new, 1 used, 2 old, 3 vintage.
    int productSubCategory = 0;
    PcDataList pcDataNew, pcDataUsed, pcDataOld, pcDataVintage;
    PcDataList monitorDataNew, monitorDataUsed, monitorDataOld, monitorDataVintage;
    // The picture being composed: one entry per sprite, in drawing order.
    std::vector<eng::Sprite> sprites;
    std::vector<eng::Color> colors;
    std::vector<eng::Vec2> localPositions;
    std::vector<float> localRotations;
    std::vector<eng::Vec2> localScales;

    static constexpr int kVintage = 3;
    // The ages of the parts of a band (subcategory 0 new to kVintage) in a
    // year; the vintage band's parts are from 1980 to 1992 whatever the year.
    static AgeWindow bandOf(int subCategory, int year);
    // The listing pictures are lowered by this much (world units of the
    // template) so that an item stands in the middle of its container.
    static constexpr float kPictureDrop = 0.75f;

    // The first time the shop's page is shown: the first stock and the bands shown for the year.
    void start() override;

    // Replaces the whole stock; the calendar calls it at every new week. The
    // listings show it at once if the page is shown, else when it next is.
    void generateNewPcDatas();
    // Draws the listings of a stock that changed while the page was hidden,
    // before the frame that first shows them.
    void update(float dt) override;
    void clearPcDatas();
    // Old from 2000, vintage from 2005; new and used as the page sets them.
    void updateSubcategoryButtons();
    // The sum of the parts' values in the current year (a monitor's value for
    // a monitor, 0 for a sold record), plus the surcharge for vintage.
    float getProductPrice(const PcData& productPcData, bool vintage = false) const;
    void removeBoughtProduct();
    void setProductCategory(int num);
    void setProductSubCategory(int num);

    // Redraws every listing slot for the category and subcategory shown.
    void updateListingView();
    void spritesToImages(const PcData& pcData, eng::Object* imageParent);
    void openListing(int listingID);
    void orderProduct();
    void clearSpriteData();

    // The stock list of a category and subcategory, or null for numbers that have none.
    PcDataList* stockList(int category, int subCategory);
    // The current year's vintage surcharge: 10 for every year after 2000.
    static float vintageSurcharge(int year);

    void remapReferences(const eng::RefRemap& r) override;

private:
    int currentYear() const;
    void appendSprite(const eng::Object& source, eng::Vec2 position, float rotation);
    void addCaseSprites(const PcData& pcData);
    void addBaySprites(const std::vector<eng::ObjectRef>& bays, const int* driveIds, size_t driveCount);
    void addMonitorSprites(const PcData& pcData);
    void drawListing(size_t slot, const PcDataPtr& record, bool vintage);
    void updateListingViewWhenShown();

    // The listings were drawn for an earlier stock: the page was hidden when
    // the stock changed, and composing six pictures nobody sees is a good
    // part of a week's cost.
    bool listingsBehindStock_ = false;
    void showSpecification(const PcData& record, eng::Object& content);
};

}  // namespace bb
