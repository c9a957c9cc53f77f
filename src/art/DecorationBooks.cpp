/*
 * Holds the four catalogues that Decorations::replaceBook turns into loaded entries. Each book is
 * built on the first call of its function, kept in a local static for the rest of the program and
 * handed out by const reference, so callers can hold on to it without copying. Runs that several
 * books share are appended by helpers, and the order of the calls is the order in which the user
 * steps through the book.
 */
#include "art/DecorationBooks.h"

namespace vantiro {

namespace {

// Short names keep the tables readable. By placementFor in Decorations.cpp, `air` floats ahead of
// the camera, `any` floats until a plane is hit, `plane` needs a wall or a floor, and `floors`
// refuses walls and open air.
constexpr Surface air = Surface::airOnly;
constexpr Surface any = Surface::anySurface;
constexpr Surface plane = Surface::anyPlane;
constexpr Surface floors = Surface::floorsOnly;

// "#Decor/UFO<first>" .. "#Decor/UFO<last>" as "UFO #<n>", floating.
void addSaucers(std::vector<DecorationEntry>& book, int first, int last) {
    // Both ends are included: 1 to 5 adds five saucers, and a `last` below `first` adds none.
    for (int n = first; n <= last; ++n) {
        book.push_back({"#Decor/UFO" + std::to_string(n), "UFO #" + std::to_string(n), air});
    }
}

void addRocks(std::vector<DecorationEntry>& book) {
    // The three files share the display name "Rock", so the status label does not tell them apart.
    for (int n = 1; n <= 3; ++n) book.push_back({"#Decor/Landscape Rock Huge " + std::to_string(n), "Rock", floors});
}

// The plants both plant runs open with.
void addAgavesToFencePosts(std::vector<DecorationEntry>& book) {
    // Seven rows, FencePost counted twice; the totals of 33 and 21 given in the header include
    // both.
    book.insert(book.end(), {
        {"#Plants/Agave-1", "Agave", floors},
        {"#Plants/Agave-2", "Agave", floors},
        {"#Plants/Agave-3", "Agave", floors},
        {"#Plants/Cactus-1", "Common Cactus", floors},
        {"#Plants/Cactus-2", "Common Cactus", floors},
        {"#Plants/FencePost", "Fence Post Cactus", floors},
        {"#Plants/FencePost", "Fence Post Cactus", floors},
    });
}

// The plants both plant runs close with.
void addSaguarosToYuccas(std::vector<DecorationEntry>& book) {
    // Eight rows, appended after whatever the calling book has put in before.
    book.insert(book.end(), {
        {"#Plants/Saguaro-1", "Saguaro Cactus", floors},
        {"#Plants/Saguaro-2", "Saguaro Cactus", floors},
        {"#Plants/Toothless-Desert-Spoon", "Toothless Desert Spoon", floors},
        {"#Plants/Totem-Pole-1", "Totem Pole", floors},
        {"#Plants/Totem-Pole-2", "Totem Pole", floors},
        {"#Plants/Yucca1", "Yucca", floors},
        {"#Plants/Yucca2", "Yucca", floors},
        {"#Plants/Yucca3", "Yucca", floors},
    });
}

}  // namespace

const std::vector<DecorationEntry>& defaultDecorationBook() {
    // The lambda lets a const book be put together in several steps, and it runs only once, even
    // when the first calls come from different threads.
    static const std::vector<DecorationEntry> book = [] {
        std::vector<DecorationEntry> entries = {
            {"#Decor/S4 Sports Model", "S4", air},
            {"#Decor/Energy Barrel", "Energy Barrel", any},
            {"#Decor/Alien", "Alien", floors},
            {"#Decor/Steel Drum", "Steel Drum", floors},
            {"#Decor/Energy Limiter", "Energy Limiter", any},
        };
        // The sum is 5 rows above, 5 saucers, 2 dishes, 7 plants, 3 plants, 3 rocks and 8 plants:
        // 33.
        addSaucers(entries, 1, 5);
        entries.insert(entries.end(), {
            {"#Decor/Satellite Dish", "Little Dish", floors},
            {"#Decor/Large Dish", "Big Dish", floors},
        });
        addAgavesToFencePosts(entries);
        entries.insert(entries.end(), {
            {"#Plants/Lady_Slipper-1", "Lady Slipper", floors},
            {"#Plants/Ocotillo-1", "Ocotillo", floors},
            {"#Plants/PaloVerde-1", "Palo Verde Tree", floors},
        });
        addRocks(entries);
        addSaguarosToYuccas(entries);
        return entries;
    }();
    return book;
}

const std::vector<DecorationEntry>& plantsDecorationBook() {
    static const std::vector<DecorationEntry> book = [] {
        std::vector<DecorationEntry> entries;
        addAgavesToFencePosts(entries);
        // This middle run stays out of the helpers because the default book has only the first
        // variant of each plant; 7 + 6 + 8 makes 21.
        entries.insert(entries.end(), {
            {"#Plants/Lady_Slipper-1", "Lady Slipper", floors},
            {"#Plants/Lady_Slipper-2", "Lady Slipper", floors},
            {"#Plants/Ocotillo-1", "Ocotillo", floors},
            {"#Plants/Ocotillo-2", "Ocotillo", floors},
            {"#Plants/PaloVerde-1", "Palo Verde Tree", floors},
            {"#Plants/PaloVerde-2", "Palo Verde Tree", floors},
        });
        addSaguarosToYuccas(entries);
        return entries;
    }();
    return book;
}

const std::vector<DecorationEntry>& landscapeDecorationBook() {
    static const std::vector<DecorationEntry> book = [] {
        // Names belong to the book, not the model: this file is "Big Dish" in the default book.
        // One dish, 3 rocks and 10 saucers make 14.
        std::vector<DecorationEntry> entries = {{"#Decor/Large Dish", "Large Dish", floors}};
        addRocks(entries);
        addSaucers(entries, 1, 10);
        return entries;
    }();
    return book;
}

const std::vector<DecorationEntry>& itemsDecorationBook() {
    // Nothing here is shared with a helper, so a plain list is enough. The first row is the only
    // one in the four books that uses `plane`: its preview fades while no plane is hit, and
    // placeDecoration then refuses to place it.
    static const std::vector<DecorationEntry> book = {
        {"#Decor/Raygun", "Alien Blaster", plane},
        {"#Decor/Energy Limiter", "Energy Limiter", any},
        {"#Decor/Energy Barrel", "Energy Barrel", any},
        {"#Decor/Wooden Crate", "Wooden Crate", any},
        {"#Decor/Satellite Dish", "Satellite Dish", floors},
        {"#Decor/Wheelbarrow", "Wheelbarrow", floors},
        {"#Decor/Vacuum", "Vacuum", floors},
    };
    return book;
}

}  // namespace vantiro
