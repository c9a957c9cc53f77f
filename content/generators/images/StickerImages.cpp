// The fifteen stickers (full-colour die-cut pictures with a white border and
// a soft shadow, 256 x 256) and the two creature textures.
// Map: the sticker builder (layers, border by dilation); the fifteen
// pictures; the textures; the table.
#include <cmath>
#include <numbers>

#include "Glyphs.h"
#include "ImageCatalogue.h"

namespace vantiro::content {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSize = 256;
const glm::vec2 kCentre(128.0f, 128.0f);
// Coordinates -1 and 1 land on pixels 28 and 228, which leaves 28 px on each side for the 9 px
// border and the shadow's shift of up to 5 px.
constexpr float kUnit = 100.0f;  // glyph unit in pixels: the art spans about 200 px
using V = glm::vec2;

Colour rgb(int r, int g, int b) { return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f}; }

// Collects a mask and a colour per layer and paints nothing until render(). layer() returns the
// sticker itself, so a picture can be one chain on a temporary, which lives until render() has
// returned its canvas by value.
class Sticker {
public:
    // Adds a layer painted in `colour`; later layers paint over earlier ones.
    Sticker& layer(const Colour& colour, const std::function<void(Pen&)>& draw) {
        Mask mask(kSize, kSize);
        Pen pen(mask, kCentre, kUnit);
        draw(pen);
        // The pen holds a reference to this local mask, so draw has to finish before the move and
        // must not keep the pen.
        layers_.push_back({std::move(mask), colour});
        return *this;
    }

    Canvas render() const {
        Mask silhouette(kSize, kSize);
        for (const auto& l : layers_) silhouette.add(l.first);
        // The result covers the silhouette as well as the 9 px around it, so white lies under the
        // art and shows through soft edges and translucent layers, such as the saucer's beam with
        // alpha 0.85.
        const Mask border = dilate(silhouette, 9);
        Canvas canvas(kSize, kSize);
        // The shadow is the border's own shape, moved right and down. Painted first, it stays
        // visible only where the opaque white border does not cover it.
        canvas.paint(shifted(border, 3, 5), Colour(0.0f, 0.0f, 0.0f, 0.3f));
        canvas.paint(border, Colour(1.0f, 1.0f, 1.0f, 1.0f));
        for (const auto& l : layers_) canvas.paint(l.first, l.second);
        return canvas;
    }

private:
    // Each covered pixel hands its coverage to the pixels within the radius, and a target keeps
    // the largest value it receives. A maximum, unlike a sum, cannot exceed the input's coverage,
    // and it carries the soft edge of the art out to the border's edge.
    static Mask dilate(const Mask& in, int radius) {
        // A max filter over a disc footprint: the die-cut border.
        std::vector<glm::ivec2> footprint;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (dx * dx + dy * dy <= radius * radius) footprint.push_back({dx, dy});
            }
        }
        std::vector<float> values(static_cast<std::size_t>(in.width() * in.height()), 0.0f);
        for (int y = 0; y < in.height(); ++y) {
            for (int x = 0; x < in.width(); ++x) {
                const float v = in.at(x, y);
                if (v <= 0.0f) continue;
                for (const glm::ivec2& d : footprint) {
                    const int px = x + d.x, py = y + d.y;
                    // Without this check a column past the right edge would land in the next row:
                    // at width 256, (256, y) has the same index as (0, y + 1).
                    if (px < 0 || py < 0 || px >= in.width() || py >= in.height()) continue;
                    float& t = values[static_cast<std::size_t>(py * in.width() + px)];
                    t = std::max(t, v);
                }
            }
        }
        return fromValues(values, in.width(), in.height());
    }

    // Each target pixel looks up its source, so the result has no holes: with a shift of (3, 5),
    // pixel (10, 10) takes the value of (7, 5). Targets whose source lies outside the mask stay 0.
    static Mask shifted(const Mask& in, int dx, int dy) {
        std::vector<float> values(static_cast<std::size_t>(in.width() * in.height()), 0.0f);
        for (int y = 0; y < in.height(); ++y) {
            for (int x = 0; x < in.width(); ++x) {
                const int sx = x - dx, sy = y - dy;
                if (sx >= 0 && sy >= 0 && sx < in.width() && sy < in.height()) {
                    values[static_cast<std::size_t>(y * in.width() + x)] = in.at(sx, sy);
                }
            }
        }
        return fromValues(values, in.width(), in.height());
    }

    // Expects w * h values row by row, as dilate() and shifted() build them. Zeros are not
    // written, which relies on a new Mask starting out empty.
    static Mask fromValues(const std::vector<float>& values, int w, int h) {
        Mask out(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float v = values[static_cast<std::size_t>(y * w + x)];
                if (v <= 0.0f) continue;
                out.set(x, y, v);
            }
        }
        return out;
    }

    std::vector<std::pair<Mask, Colour>> layers_;
};

// Returns points * 2 corners counter-clockwise, outer and inner radius in turn. The first is an
// outer tip straight above c, as the angle starts at 90 degrees and y points up; with five points
// the corners are 36 degrees apart.
std::vector<V> starPoints(V c, float outer, float inner, int points = 5) {
    std::vector<V> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi / 2.0f + static_cast<float>(i) * kPi / static_cast<float>(points);
        pts.push_back(c + (i % 2 == 0 ? outer : inner) * V(std::cos(a), std::sin(a)));
    }
    return pts;
}

// c is the centre of the circle the mouth lies on, not of the mouth. The arc is that circle's
// lower part, so its lowest point is c.y - r: for the sun, 0.05 - 0.32 = -0.27.
void smile(Pen& p, V c, float r) { p.arc(c, r, 200.0f, 340.0f, 0.09f); }

Canvas sun() {
    return Sticker()
        .layer(rgb(255, 140, 20), [](Pen& p) { p.polygon(starPoints({0, 0}, 0.95f, 0.62f, 12)); })
        .layer(rgb(255, 214, 40), [](Pen& p) { p.circle({0, 0}, 0.62f); })
        .layer(rgb(60, 40, 20), [](Pen& p) {
            p.circle({-0.22f, 0.15f}, 0.08f);
            p.circle({0.22f, 0.15f}, 0.08f);
            smile(p, {0.0f, 0.05f}, 0.32f);
        })
        .render();
}

Canvas heart() {
    auto shape = [](Pen& p) {
        p.circle({-0.38f, 0.25f}, 0.45f);
        p.circle({0.38f, 0.25f}, 0.45f);
        p.polygon({{-0.8f, 0.1f}, {0.8f, 0.1f}, {0.0f, -0.85f}});
    };
    return Sticker()
        .layer(rgb(230, 30, 70), shape)
        .layer(rgb(255, 140, 170), [](Pen& p) { p.ellipse({-0.45f, 0.4f}, {0.16f, 0.1f}, 0.6f); })
        .render();
}

Canvas starFace() {
    return Sticker()
        .layer(rgb(255, 200, 30), [](Pen& p) { p.polygon(starPoints({0.0f, -0.05f}, 1.0f, 0.45f)); })
        .layer(rgb(60, 40, 20), [](Pen& p) {
            p.circle({-0.15f, 0.0f}, 0.07f);
            p.circle({0.15f, 0.0f}, 0.07f);
            smile(p, {0.0f, -0.08f}, 0.2f);
        })
        .render();
}

Canvas saucerSticker() {
    return Sticker()
        .layer(Colour(1.0f, 0.95f, 0.4f, 0.85f), [](Pen& p) { p.polygon({{-0.3f, -0.1f}, {0.3f, -0.1f}, {0.7f, -0.95f}, {-0.7f, -0.95f}}); })
        .layer(rgb(120, 220, 255), [](Pen& p) { p.ellipse({0.0f, 0.3f}, {0.42f, 0.42f}); })
        .layer(rgb(190, 196, 210), [](Pen& p) { p.ellipse({0.0f, 0.05f}, {0.95f, 0.3f}); })
        .layer(rgb(90, 220, 90), [](Pen& p) {
            for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) p.circle({x, 0.02f}, 0.08f);
        })
        .render();
}

Canvas alien() {
    return Sticker()
        .layer(rgb(110, 210, 70), [](Pen& p) {
            p.ellipse({0.0f, 0.1f}, {0.7f, 0.8f});
            p.line({-0.3f, 0.75f}, {-0.5f, 1.0f}, 0.08f);
            p.line({0.3f, 0.75f}, {0.5f, 1.0f}, 0.08f);
            // These balls reach y 1.1, beyond the unit square: that is pixel row 128 - 110 = 18,
            // so the 9 px border around them still fits on the canvas.
            p.circle({-0.5f, 1.0f}, 0.1f);
            p.circle({0.5f, 1.0f}, 0.1f);
        })
        .layer(rgb(15, 15, 25), [](Pen& p) {
            p.ellipse({-0.3f, 0.15f}, {0.24f, 0.14f}, -0.5f);
            p.ellipse({0.3f, 0.15f}, {0.24f, 0.14f}, 0.5f);
            smile(p, {0.0f, -0.25f}, 0.18f);
        })
        .layer(rgb(255, 255, 255), [](Pen& p) {
            p.circle({-0.36f, 0.2f}, 0.05f);
            p.circle({0.24f, 0.2f}, 0.05f);
        })
        .render();
}

Canvas rocket() {
    return Sticker()
        .layer(rgb(255, 150, 20), [](Pen& p) { p.polygon({{-0.2f, -0.55f}, {0.2f, -0.55f}, {0.0f, -1.0f}}); })
        .layer(rgb(225, 40, 40), [](Pen& p) {
            p.polygon({{-0.25f, -0.1f}, {-0.55f, -0.6f}, {-0.25f, -0.5f}});
            p.polygon({{0.25f, -0.1f}, {0.55f, -0.6f}, {0.25f, -0.5f}});
        })
        .layer(rgb(240, 240, 245), [](Pen& p) {
            p.ellipse({0.0f, 0.05f}, {0.3f, 0.65f});
            p.rect({0.0f, -0.45f}, {0.4f, 0.2f});
        })
        .layer(rgb(225, 40, 40), [](Pen& p) { p.polygon({{-0.22f, 0.5f}, {0.22f, 0.5f}, {0.0f, 0.95f}}); })
        .layer(rgb(60, 160, 230), [](Pen& p) { p.circle({0.0f, 0.15f}, 0.14f); })
        .render();
}

// The ring is drawn twice, whole behind the planet and then its near half again in front, with the
// same colour and tilt, so the planet seems to sit inside it.
Canvas planet() {
    return Sticker()
        .layer(rgb(255, 170, 60), [](Pen& p) { p.ellipse({0.0f, 0.0f}, {0.98f, 0.3f}, 0.35f); })
        .layer(rgb(140, 70, 200), [](Pen& p) { p.circle({0.0f, 0.0f}, 0.55f); })
        .layer(rgb(180, 120, 230), [](Pen& p) {
            p.ellipse({-0.15f, 0.25f}, {0.25f, 0.08f}, 0.35f);
            p.ellipse({0.2f, -0.2f}, {0.2f, 0.06f}, 0.35f);
        })
        .layer(rgb(255, 170, 60), [](Pen& p) {
            // The front half of the ring passes in front of the planet.
            std::vector<V> band;
            for (int i = 0; i <= 24; ++i) {
                const float a = kPi + kPi * static_cast<float>(i) / 24.0f;
                band.push_back({0.98f * std::cos(a), 0.3f * std::sin(a)});
            }
            // Walks back along the inner ellipse, so the 50 points outline one closed band. Going
            // forwards again would make the outline cross itself.
            for (int i = 24; i >= 0; --i) {
                const float a = kPi + kPi * static_cast<float>(i) / 24.0f;
                band.push_back({0.78f * std::cos(a), 0.17f * std::sin(a)});
            }
            // Turns the band by the same 0.35 radians as the ring behind, so the two line up: its
            // left end (-0.98, 0) moves to about (-0.92, -0.34).
            const float c = std::cos(0.35f), s = std::sin(0.35f);
            for (V& q : band) q = {c * q.x - s * q.y, s * q.x + c * q.y};
            p.polygon(band);
        })
        .render();
}

Canvas rainbow() {
    const Colour bands[] = {rgb(230, 50, 50), rgb(255, 150, 30), rgb(255, 220, 40), rgb(70, 190, 80), rgb(60, 130, 230), rgb(140, 80, 200)};
    Sticker s;
    // The radii shrink by 0.11 while each stroke is 0.12 wide, so neighbours overlap by 0.01 and
    // no gap shows: band 0 spans 0.79 to 0.91, band 1 0.68 to 0.80.
    for (int i = 0; i < 6; ++i) {
        s.layer(bands[i], [i](Pen& p) { p.arc({0.0f, -0.35f}, 0.85f - 0.11f * static_cast<float>(i), 0.0f, 180.0f, 0.12f); });
    }
    s.layer(rgb(255, 255, 255), [](Pen& p) {
        for (float side : {-1.0f, 1.0f}) {
            p.circle({side * 0.72f, -0.45f}, 0.2f);
            p.circle({side * 0.5f, -0.5f}, 0.16f);
            p.circle({side * 0.9f, -0.52f}, 0.14f);
        }
    });
    return s.render();
}

Canvas cactusSticker() {
    return Sticker()
        .layer(rgb(60, 160, 70), [](Pen& p) {
            p.roundRect({0.0f, 0.1f}, {0.38f, 1.2f}, 0.19f);
            p.roundRect({-0.42f, 0.25f}, {0.26f, 0.55f}, 0.13f);
            p.roundRect({-0.25f, 0.0f}, {0.4f, 0.22f}, 0.11f);
            p.roundRect({0.42f, 0.4f}, {0.26f, 0.5f}, 0.13f);
            p.roundRect({0.25f, 0.2f}, {0.4f, 0.22f}, 0.11f);
        })
        .layer(rgb(255, 90, 150), [](Pen& p) { p.polygon(starPoints({0.0f, 0.72f}, 0.18f, 0.08f)); })
        .layer(rgb(210, 100, 50), [](Pen& p) { p.polygon({{-0.5f, -0.45f}, {0.5f, -0.45f}, {0.38f, -0.95f}, {-0.38f, -0.95f}}); })
        .layer(rgb(240, 140, 80), [](Pen& p) { p.rect({0.0f, -0.5f}, {1.05f, 0.14f}); })
        .render();
}

Canvas boltSticker() {
    return Sticker()
        .layer(rgb(40, 90, 200), [](Pen& p) { p.circle({0.0f, 0.0f}, 0.9f); })
        .layer(rgb(255, 225, 40), [](Pen& p) { glyphs().at("bolt")(p); })
        .render();
}

Canvas moon() {
    return Sticker()
        .layer(rgb(255, 220, 90), [](Pen& p) {
            p.circle({-0.1f, 0.0f}, 0.75f);
            // The cut takes away only what this mask already holds. The stars have to come after
            // it, with cutting off again: the upper one lies largely inside the cut circle and
            // would be lost there.
            p.cutting = true;
            p.circle({0.25f, 0.2f}, 0.62f);
            p.cutting = false;
            p.polygon(starPoints({0.55f, -0.35f}, 0.22f, 0.09f));
            p.polygon(starPoints({0.45f, 0.7f}, 0.14f, 0.06f));
        })
        .render();
}

Canvas flower() {
    Sticker s;
    s.layer(rgb(60, 160, 70), [](Pen& p) {
        p.line({0.0f, -0.1f}, {0.0f, -0.95f}, 0.1f);
        p.ellipse({0.22f, -0.6f}, {0.22f, 0.09f}, 0.5f);
    });
    s.layer(rgb(250, 110, 170), [](Pen& p) {
        for (int i = 0; i < 6; ++i) {
            // Six petals, 60 degrees apart. The angle both places a petal around (0, 0.25) and
            // turns it, so its long axis points outwards from the flower's centre.
            const float a = static_cast<float>(i) * kPi / 3.0f;
            p.ellipse({0.38f * std::cos(a), 0.25f + 0.38f * std::sin(a)}, {0.28f, 0.17f}, a);
        }
    });
    s.layer(rgb(255, 210, 40), [](Pen& p) { p.circle({0.0f, 0.25f}, 0.2f); });
    return s.render();
}

Canvas notes() {
    return Sticker()
        .layer(rgb(20, 170, 170), [](Pen& p) { glyphs().at("music")(p); })
        .render();
}

Canvas iceCream() {
    return Sticker()
        .layer(rgb(220, 160, 80), [](Pen& p) { p.polygon({{-0.42f, 0.0f}, {0.42f, 0.0f}, {0.0f, -1.0f}}); })
        .layer(rgb(180, 110, 50), [](Pen& p) {
            for (int i = 0; i < 3; ++i) p.line({-0.3f + 0.2f * static_cast<float>(i), -0.05f}, {0.1f + 0.15f * static_cast<float>(i), -0.5f}, 0.04f);
        })
        .layer(rgb(255, 170, 200), [](Pen& p) {
            p.circle({-0.2f, 0.2f}, 0.3f);
            p.circle({0.22f, 0.2f}, 0.3f);
            p.circle({0.0f, 0.5f}, 0.3f);
        })
        .layer(rgb(220, 30, 50), [](Pen& p) { p.circle({0.05f, 0.85f}, 0.1f); })
        .render();
}

Canvas crown() {
    return Sticker()
        .layer(rgb(255, 195, 40), [](Pen& p) {
            p.polygon({{-0.8f, -0.5f}, {0.8f, -0.5f}, {0.9f, 0.45f}, {0.45f, 0.05f}, {0.0f, 0.6f}, {-0.45f, 0.05f}, {-0.9f, 0.45f}});
            p.circle({-0.9f, 0.5f}, 0.09f);
            p.circle({0.0f, 0.65f}, 0.09f);
            p.circle({0.9f, 0.5f}, 0.09f);
        })
        .layer(rgb(220, 40, 60), [](Pen& p) { p.circle({0.0f, -0.2f}, 0.13f); })
        .layer(rgb(60, 120, 230), [](Pen& p) {
            p.circle({-0.45f, -0.25f}, 0.09f);
            p.circle({0.45f, -0.25f}, 0.09f);
        })
        .render();
}

// A wing texture for a butterfly body: warm gradient, dark veins, white spots.
Canvas butterflyTexture() {
    Canvas canvas(256, 256);
    Mask all(256, 256);
    // A unit of 128 px around the centre maps [-1, 1] onto the whole tile, so the 2 by 2 rectangle
    // covers it without a margin.
    Pen pen(all, kCentre, 128.0f);
    pen.rect({0.0f, 0.0f}, {2.0f, 2.0f});
    canvas.paintGradient(all, rgb(255, 190, 40), rgb(230, 70, 20));
    Mask veins(256, 256);
    // Here the origin is the tile's lower left corner and one unit its full side, so the veins fan
    // out from that corner.
    Pen v(veins, {0.0f, 256.0f}, 256.0f);
    for (int i = 0; i < 7; ++i) {
        // The angles run from 0.1 to 1.42 radians, inside the quarter circle. A length of 1.4
        // takes every vein past the tile's edge, even the one nearest the diagonal: at 0.76 its
        // end is at x 1.01.
        const float a = 0.1f + static_cast<float>(i) * 0.22f;
        v.line({0.0f, 0.0f}, {1.4f * std::cos(a), 1.4f * std::sin(a)}, 0.02f);
    }
    v.arc({0.0f, 0.0f}, 0.95f, 0.0f, 90.0f, 0.12f);
    canvas.paint(veins, rgb(25, 15, 10));
    Mask spots(256, 256);
    Pen s(spots, {0.0f, 256.0f}, 256.0f);
    for (int i = 0; i < 6; ++i) {
        const float a = 0.12f + static_cast<float>(i) * 0.26f;
        s.circle({0.95f * std::cos(a), 0.95f * std::sin(a)}, 0.03f);
    }
    canvas.paint(spots, rgb(255, 255, 255));
    return canvas;
}

Canvas mutationTexture() {
    Canvas canvas(256, 256);
    Mask spots(256, 256);
    // With the origin in the corner and a unit of 1, pen coordinates are pixels with y negated,
    // hence the minus sign on the rows below.
    Pen pen(spots, {0.0f, 0.0f}, 1.0f);
    // The texture repeats over a creature's skin: the spots sit on a grid
    // that divides the tile, and a spot crossing an edge is drawn again on
    // the opposite edge, so the tiles join without a seam or a cut spot.
    const float step = 256.0f / 5.0f;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Gives radii of 10, 13, 16, 19 or 22 px in a fixed mix: x 1, y 0 gives 7 % 5 = 2, so
            // 16. Even two spots of 22 would not touch at the grid's 51.2 px spacing.
            const float r = 10.0f + static_cast<float>((x * 7 + y * 3) % 5) * 3.0f;
            // Odd rows move by half a step. At x 4, y 1 the centre falls exactly on the right
            // edge, 51.2 * 5 = 256, and its copy at wrapX -1 completes it on the left edge.
            const glm::vec2 at(step * (static_cast<float>(x) + 0.5f * static_cast<float>(y % 2) + 0.5f), -step * (static_cast<float>(y) + 0.5f));
            for (int wrapX = -1; wrapX <= 1; ++wrapX) {
                for (int wrapY = -1; wrapY <= 1; ++wrapY) pen.circle(at + glm::vec2(256.0f * static_cast<float>(wrapX), 256.0f * static_cast<float>(wrapY)), r);
            }
        }
    }
    canvas.paint(spots, Colour(0.45f, 0.1f, 0.6f, 0.8f));
    return canvas;
}

}  // namespace

std::vector<ImageEntry> stickerImages() {
    // The position sets the name: sun becomes "Sticker 1" and crown "Sticker 15". Inserting or
    // reordering pictures therefore renames those that follow.
    const std::vector<std::function<Canvas()>> pictures = {sun, heart, starFace, saucerSticker, alien, rocket, planet, rainbow,
                                                           cactusSticker, boltSticker, moon, flower, notes, iceCream, crown};
    std::vector<ImageEntry> out;
    for (std::size_t i = 0; i < pictures.size(); ++i) out.push_back({"Sticker " + std::to_string(i + 1), pictures[i]});
    out.push_back({"Butterfly - Diffuse Tropical", butterflyTexture});
    out.push_back({"Mutation1", mutationTexture});
    return out;
}

}  // namespace vantiro::content
