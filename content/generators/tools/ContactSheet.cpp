// vantiro_contact_sheet CATALOGUE.json OUT.png FONT.ttf ROOT [ROOT...]:
// one picture of the whole art set, so a person can judge it at a glance.
// Every scene file of the catalogue is drawn by the shared preview renderer
// in its own cell (a three-quarter view from outside; a world from the
// viewer's place), and every image is composited over a camera-like grey so
// white glyphs show. Each cell has its name under it. Files are looked up
// under the roots in order, like the system's content locator.
//
// Map: catalogue reading -> per-model views -> image cells -> grid layout
// -> PNG. Exits 1 (after writing the sheet) when an entry failed to load,
// and marks its cell red.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <png.h>

#include "LabelFont.h"
#include "PreviewRenderer.h"

namespace vc = vantiro::content;

namespace {

// The name supplies the caption and picks the view, while file is what gets looked up under the
// roots.
struct Entry {
    std::string kind;  // "scene" or "image"
    std::string name;
    std::string file;
};

std::optional<std::vector<Entry>> readCatalogue(const std::filesystem::path& path) {
    std::ifstream in(path);
    // Exceptions are off, so a missing file or broken JSON yields a discarded value and ends in
    // nullopt. A top-level value that is not an object fails the contains test too.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("entries")) return std::nullopt;
    std::vector<Entry> out;
    for (const auto& e : doc["entries"]) {
        const std::string kind = e.value("kind", "");
        // Other kinds are skipped without counting as failures. A missing name or file becomes an
        // empty string, so the entry still reaches main and can show up as a failed cell.
        if (kind == "scene" || kind == "image") out.push_back({kind, e.value("name", ""), e.value("file", "")});
    }
    return out;
}

// The first root that has the file wins, so an earlier root overrides a later one.
std::optional<std::filesystem::path> resolve(const std::vector<std::filesystem::path>& roots, const std::string& file) {
    for (const auto& root : roots) {
        if (std::filesystem::is_regular_file(root / file)) return root / file;
    }
    return std::nullopt;
}

// "art.scnassets/#Agents/UFO3.scn" is captioned "#Agents/UFO3".
std::string caption(const Entry& e) {
    std::string name = e.name;
    const std::string prefix = "art.scnassets/";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    // The length test keeps a name that is nothing but the extension from becoming empty.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".scn") name.resize(name.size() - 4);
    return name;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A pleasant view of each model: a three-quarter front view from a little
// above, turned where a model's front is not +z, and from the viewer's
// place for the worlds.
vc::PreviewView viewFor(const std::string& name) {
    vc::PreviewView view;
    // The tests match anywhere in the name and the first hit wins, so their order decides when a
    // name fits several. A name that fits none keeps the defaults of PreviewView.
    if (contains(name, "#VR/")) {
        view.inside = true;
        view.yawDegrees = 20.0f;
        view.pitchDegrees = 4.0f;
    } else if (contains(name, "#UI/Clock")) {
        view.yawDegrees = 180.0f + 30.0f;  // the dial faces -z
    } else if (contains(name, "3D Tabs") || contains(name, "3D Cursor")) {
        view.yawDegrees = 20.0f;
        view.pitchDegrees = 12.0f;
    }
    return view;
}

// Tightly packed rows of four bytes per pixel, with straight alpha as read from the PNG; imageCell
// does the premultiplying.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

std::optional<Picture> readPicture(const std::filesystem::path& path) {
    png_image png{};
    // libpng's simplified API needs a zeroed struct with its version set before reading begins.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return std::nullopt;
    // Must be set between the two read calls: it makes libpng convert any source format to 8-bit
    // RGBA, and PNG_IMAGE_SIZE below depends on it.
    png.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows without padding, which the indexing in imageCell relies on.
    if (png_image_finish_read(&png, nullptr, picture.rgba.data(), 0, nullptr) == 0) return std::nullopt;
    return picture;
}

// The backdrop of an image cell: a dim, slightly warm grey with a soft light
// patch, like a room seen through the camera.
vc::PreviewImage cameraBackdrop(int size) {
    // Filling with 255 sets the alpha once; the loop writes just the colours, so the cell is
    // opaque.
    vc::PreviewImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(size) - 0.35f;
            const float fy = static_cast<float>(y) / static_cast<float>(size) - 0.3f;
            // The glow peaks at 35% across and 30% down. There v is 104 + 40 - 4.2 = 139.8, which
            // the offsets below turn into the warm grey 145, 141, 135.
            const float glow = std::exp(-(fx * fx + fy * fy) * 4.0f);
            const float v = 104.0f + 40.0f * glow - 14.0f * static_cast<float>(y) / static_cast<float>(size);
            std::uint8_t* p = image.rgba.data() + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x));
            p[0] = static_cast<std::uint8_t>(std::clamp(v + 6.0f, 0.0f, 255.0f));
            p[1] = static_cast<std::uint8_t>(std::clamp(v + 2.0f, 0.0f, 255.0f));
            p[2] = static_cast<std::uint8_t>(std::clamp(v - 4.0f, 0.0f, 255.0f));
        }
    }
    return image;
}

// The picture scaled (area average, premultiplied) to fit `inner` pixels and
// composited over the backdrop, centred.
vc::PreviewImage imageCell(const Picture& picture, int size, int inner) {
    vc::PreviewImage cell = cameraBackdrop(size);
    // Source pixels per cell pixel, taken from the longer side so the whole picture fits. A 644 x
    // 322 picture with inner 161 gives scale 4 and a size of 161 x 81. Below 1 the picture is
    // enlarged.
    const float scale = static_cast<float>(std::max(picture.width, picture.height)) / static_cast<float>(inner);
    // At least one pixel, or a very thin picture would vanish: 4 x 1610 at inner 161 rounds to a
    // width of 0.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width) / scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height) / scale)));
    const int ox = (size - w) / 2, oy = (size - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Each target pixel averages a box of source pixels. When enlarging, a box can shrink
            // to nothing, so it is widened to one pixel.
            const int sx0 = static_cast<int>(static_cast<float>(x) * scale), sx1 = std::max(sx0 + 1, static_cast<int>(static_cast<float>(x + 1) * scale));
            const int sy0 = static_cast<int>(static_cast<float>(y) * scale), sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<float>(y + 1) * scale));
            float r = 0, g = 0, b = 0, a = 0, n = 0;
            // Rounding the size up can push the last box over the edge. In the 322-pixel-high
            // example, row 80 covers source rows 320 to 324 and is clipped to 322.
            for (int sy = sy0; sy < std::min(sy1, picture.height); ++sy) {
                for (int sx = sx0; sx < std::min(sx1, picture.width); ++sx) {
                    const std::uint8_t* s = picture.rgba.data() + 4 * (static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(sx));
                    const float alpha = s[3] / 255.0f;
                    // Weighting by alpha keeps the hidden colour of transparent pixels from
                    // bleeding into the edges of a glyph.
                    r += s[0] * alpha;
                    g += s[1] * alpha;
                    b += s[2] * alpha;
                    a += alpha;
                    n += 1;
                }
            }
            // A box wholly outside the picture has nothing to average; the backdrop stays and a
            // division by zero is avoided.
            if (n == 0) continue;
            r /= n, g /= n, b /= n, a /= n;
            std::uint8_t* d = cell.rgba.data() + 4 * (static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(ox + x));
            // The colour already carries its alpha, so only the backdrop is scaled. Half-covered
            // white over 140 gives 127.5 + 70, rounded to 198.
            d[0] = static_cast<std::uint8_t>(std::lround(r + d[0] * (1.0f - a)));
            d[1] = static_cast<std::uint8_t>(std::lround(g + d[1] * (1.0f - a)));
            d[2] = static_cast<std::uint8_t>(std::lround(b + d[2] * (1.0f - a)));
        }
    }
    return cell;
}

// Has the same size as a good cell, so a failure keeps its place in the grid and the others do not
// shift.
vc::PreviewImage failedCell(int size) {
    vc::PreviewImage cell{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255)};
    for (std::size_t i = 0; i < cell.rgba.size(); i += 4) {
        cell.rgba[i] = 200;
        cell.rgba[i + 1] = 30;
        cell.rgba[i + 2] = 40;
    }
    return cell;
}

void fill(vc::PreviewImage& target, int x0, int y0, int w, int h, const unsigned char rgb[3]) {
    // Clipped on all four sides, so a rectangle may hang over the edge of the target.
    for (int y = std::max(0, y0); y < std::min(target.height, y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(target.width, x0 + w); ++x) {
            std::uint8_t* p = target.rgba.data() + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) + static_cast<std::size_t>(x));
            p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
        }
    }
}

// Overwrites without blending, and clips only at the bottom. The caller must keep x0 and y0
// non-negative and x0 plus the source width within the target, because whole rows are copied.
void blit(vc::PreviewImage& target, const vc::PreviewImage& source, int x0, int y0) {
    for (int y = 0; y < source.height && y0 + y < target.height; ++y) {
        std::copy_n(source.rgba.data() + 4 * static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width), 4 * source.width,
                    target.rgba.data() + 4 * (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(target.width) + static_cast<std::size_t>(x0)));
    }
}

constexpr unsigned char kSheet[3] = {28, 31, 36};
constexpr unsigned char kText[3] = {228, 231, 235};
constexpr unsigned char kTitle[3] = {110, 225, 235};

// Sizes in pixels for one grid. The cell is square, gap is the space below a row, and captionLines
// both reserves height and limits the wrapping. Horizontal spacing is not stored; it follows from
// the sheet width and the columns.
struct Layout {
    int columns;
    int cell;
    int gap;
    int captionLines;
};

// Holds finished pictures with their captions in catalogue order, because the sheet's height is
// known only once the cells are counted.
struct Section {
    std::string title;
    Layout layout;
    std::vector<std::pair<std::string, vc::PreviewImage>> cells;
};

}  // namespace

int main(int argc, char** argv) {
    // The program name, three paths and at least one root make five. Wrong usage returns 2, other
    // failures return 1.
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s CATALOGUE.json OUT.png FONT.ttf ROOT [ROOT...]\n", argv[0]);
        return 2;
    }
    const auto entries = readCatalogue(argv[1]);
    if (!entries) {
        std::fprintf(stderr, "cannot read the catalogue %s\n", argv[1]);
        return 1;
    }
    std::string error;
    // Captions and titles use one font file at two sizes; both must open before any drawing
    // starts.
    const auto captionFont = vc::LabelFont::open(argv[3], 15, &error);
    const auto titleFont = vc::LabelFont::open(argv[3], 30, &error);
    if (!captionFont || !titleFont) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<std::filesystem::path> roots;
    for (int i = 4; i < argc; ++i) roots.emplace_back(argv[i]);

    // Fixed, so columns times cell must fit inside it less the margins. The grids below take 12 x
    // 248 = 2976 and 16 x 184 = 2944 of 3024 pixels.
    const int width = 3072;
    Section models{"Models", {12, 248, 8, 2}, {}};
    Section images{"Images (over a camera-like grey)", {16, 184, 8, 2}, {}};
    int failures = 0;
    for (const Entry& e : *entries) {
        const auto file = resolve(roots, e.file);
        if (e.kind == "scene") {
            // Loading is tried only when a file was found, so error is used for load failures and
            // the message says "no file" otherwise.
            std::optional<vc::PreviewModel> model = file ? vc::loadPreviewModel(*file, &error) : std::nullopt;
            if (!model) {
                std::fprintf(stderr, "cannot draw %s: %s\n", e.name.c_str(), file ? error.c_str() : "no file");
                // A failure is counted and drawn as a red cell, and the loop goes on, so one run
                // reports every entry that cannot be drawn.
                ++failures;
                models.cells.emplace_back(caption(e), failedCell(models.layout.cell));
                continue;
            }
            models.cells.emplace_back(caption(e), vc::renderPreview(*model, viewFor(e.name), models.layout.cell, 3));
        } else {
            const auto picture = file ? readPicture(*file) : std::nullopt;
            if (!picture) {
                std::fprintf(stderr, "cannot read the image %s\n", e.name.c_str());
                ++failures;
                images.cells.emplace_back(e.name, failedCell(images.layout.cell));
                continue;
            }
            // Seven eighths of the cell, 161 of 184 pixels, leaves a rim of backdrop even around a
            // square picture.
            images.cells.emplace_back(e.name, imageCell(*picture, images.layout.cell, images.layout.cell * 7 / 8));
        }
    }

    // Height first, then draw.
    const int margin = 24;
    // The fixed 10 pixels cover the 4 between picture and caption, plus 6 below the text.
    const auto rowHeight = [&](const Layout& l) { return l.cell + l.captionLines * captionFont->lineHeight() + 10 + l.gap; };
    const auto sectionHeight = [&](const Section& s) {
        // Rounds up so that a part-filled row counts: 13 cells in 12 columns give (13 + 11) / 12 =
        // 2 rows. An empty section has 0 rows and keeps its title.
        const int rows = (static_cast<int>(s.cells.size()) + s.layout.columns - 1) / s.layout.columns;
        return titleFont->lineHeight() + 12 + rows * rowHeight(s.layout) + margin;
    };
    // Has to add up the same amounts by which y advances in the drawing loop; if one changes
    // alone, rows are cut off or space is left over.
    const int height = margin + sectionHeight(models) + sectionHeight(images);
    vc::PreviewImage sheet{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255)};
    fill(sheet, 0, 0, width, height, kSheet);
    int y = margin;
    for (const Section* section : {&models, &images}) {
        const Layout& l = section->layout;
        titleFont->draw(sheet, margin, y, section->title + "  (" + std::to_string(section->cells.size()) + ")", kTitle);
        y += titleFont->lineHeight() + 12;
        // The width shared by one column: 252 pixels for the models and 189 for the images.
        const int step = (width - 2 * margin) / l.columns;
        for (std::size_t i = 0; i < section->cells.size(); ++i) {
            const int column = static_cast<int>(i) % l.columns;
            const int row = static_cast<int>(i) / l.columns;
            // Centres the cell in its column, so the first model starts at 24 + (252 - 248) / 2 =
            // 26.
            const int x = margin + column * step + (step - l.cell) / 2;
            const int top = y + row * rowHeight(l);
            blit(sheet, section->cells[i].second, x, top);
            // The limit of step - 6 is 246 or 183 pixels, just under the cell width, so a line
            // that keeps to it stays beneath its own picture.
            const auto lines = captionFont->wrap(section->cells[i].first, step - 6, l.captionLines);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const int lineX = x + (l.cell - captionFont->width(lines[k])) / 2;
                captionFont->draw(sheet, lineX, top + l.cell + 4 + static_cast<int>(k) * captionFont->lineHeight(), lines[k], kText);
            }
        }
        const int rows = (static_cast<int>(section->cells.size()) + l.columns - 1) / l.columns;
        // Moves to the next section's title, using the same rounded-up row count as sectionHeight.
        y += rows * rowHeight(l) + margin;
    }
    if (!vc::writePreviewPng(sheet, argv[2], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("contact sheet: %zu models, %zu images -> %s\n", models.cells.size(), images.cells.size(), argv[2]);
    // The sheet is already written here, so a result of 1 can come with a usable picture that
    // shows the failed cells.
    return failures == 0 ? 0 : 1;
}
