// The interface images: one visual language of white glyphs on translucent
// round buttons (256 x 256), bare white glyphs with a soft shadow for the
// "(Buttonless)" items, filled accent discs for destructive or creating
// actions, and rounded info tiles for the creature cards.
// Map: styles; the table of images by asset name.
#include <cmath>

#include "Glyphs.h"
#include "ImageCatalogue.h"

namespace vantiro::content {

namespace {
// Turns a table of image names into drawing functions for the interface art. Each entry pairs a
// name with a function that builds its picture when called, so making the table draws nothing. For
// nearly all entries that function is draw(), which layers a backing shape and then a glyph looked
// up by name in glyphs(). Masks and canvases share this one size, so a mask lines up with the
// canvas it is painted on.
constexpr int kSize = 256;
const glm::vec2 kCentre(128.0f, 128.0f);
const Colour kWhite(1.0f, 1.0f, 1.0f, 1.0f);
// The default backing, black at 38 %, so the scene shows through it. The accent fills below are
// over 80 % opaque, which makes those buttons stand out from the rest.
const Colour kShade(0.0f, 0.0f, 0.0f, 0.38f);
const Colour kRed(0.86f, 0.16f, 0.16f, 0.82f);
const Colour kTeal(0.04f, 0.62f, 0.66f, 0.82f);
const Colour kGold(0.98f, 0.66f, 0.1f, 0.85f);
// Near black for the glyphs of Style::Main, which sit on a white disc where a white glyph would
// vanish.
const Colour kInk(0.08f, 0.09f, 0.11f, 1.0f);

enum class Style { Round, Bare, Main, Info };

// The unit is the number of pixels one glyph unit covers, so at 62 a point 0.5 from the glyph's
// origin lands 31 pixels from the centre. The offset is in pixels and moves the whole glyph.
Mask glyphMask(const std::string& glyph, float unit, glm::vec2 offset = glm::vec2(0.0f)) {
    Mask mask(kSize, kSize);
    Pen pen(mask, kCentre + offset, unit);
    const auto found = glyphs().find(glyph);
    // A name that is not in the table leaves the mask empty, exactly as the "none" glyph does, so
    // a misspelt glyph shows up as a blank button and not as an error.
    if (found != glyphs().end()) found->second(pen);
    return mask;
}

// The layers go on from back to front, and each paint covers what is already there. The fill
// colour is used by Style::Round alone; the other styles have fixed colours.
Canvas draw(Style style, const std::string& glyph, Colour fill = kShade) {
    Canvas canvas(kSize, kSize);
    Mask shape(kSize, kSize);
    // With a unit of 1 this pen works in pixels from the centre, so a radius of 118 stays 10
    // pixels inside the edge of the 256-pixel image.
    Pen pen(shape, kCentre, 1.0f);
    switch (style) {
        case Style::Round: {
            pen.circle({0.0f, 0.0f}, 118.0f);
            canvas.paint(shape, fill);
            // The mask gathers everything drawn into it. Without clearing it here, the disc would
            // be painted a second time in white along with the ring.
            shape.clear();
            pen.ring({0.0f, 0.0f}, 114.0f, 7.0f);
            canvas.paint(shape, kWhite, 0.92f);
            canvas.paint(glyphMask(glyph, 62.0f), kWhite);
            break;
        }
        case Style::Bare: {
            // The shadow is the same glyph moved by 3 and 4 pixels, and it has to be painted
            // before the white one or it would darken it.
            canvas.paint(glyphMask(glyph, 88.0f, {3.0f, 4.0f}), Colour(0.0f, 0.0f, 0.0f, 0.35f));
            canvas.paint(glyphMask(glyph, 88.0f), kWhite);
            break;
        }
        case Style::Main: {
            pen.circle({0.0f, 0.0f}, 122.0f);
            canvas.paint(shape, kShade);
            shape.clear();
            pen.ring({0.0f, 0.0f}, 116.0f, 11.0f);
            canvas.paint(shape, kWhite);
            shape.clear();
            pen.circle({0.0f, 0.0f}, 96.0f);
            canvas.paint(shape, kWhite, 0.9f);
            // The smallest unit of the four styles, because the glyph must fit inside the inner
            // disc of radius 96: a glyph reaching 0.85 from its origin extends 42.5 pixels here.
            canvas.paint(glyphMask(glyph, 50.0f), kInk);
            break;
        }
        case Style::Info: {
            pen.roundRect({0.0f, 0.0f}, {240.0f, 240.0f}, 48.0f);
            canvas.paintGradient(shape, Colour(0.1f, 0.72f, 0.76f, 0.95f), Colour(0.02f, 0.32f, 0.42f, 0.95f));
            canvas.paint(glyphMask(glyph, 78.0f), kWhite);
            break;
        }
    }
    return canvas;
}

ImageEntry round(const std::string& name, const std::string& glyph, Colour fill = kShade) {
    // The lambda copies the glyph name and the colour. It runs long after this call has returned,
    // when a reference to the caller's temporary string would no longer be valid.
    return {name, [glyph, fill] { return draw(Style::Round, glyph, fill); }};
}
ImageEntry bare(const std::string& name, const std::string& glyph) {
    return {name, [glyph] { return draw(Style::Bare, glyph); }};
}
ImageEntry mainButton(const std::string& name, const std::string& glyph) {
    return {name, [glyph] { return draw(Style::Main, glyph); }};
}
ImageEntry info(const std::string& name, const std::string& glyph) {
    return {name, [glyph] { return draw(Style::Info, glyph); }};
}

Canvas frontFacingFlash() {
    // A soft warm light panel that the selfie camera shows full screen.
    Canvas canvas(256, 512);
    // This image is twice as tall as it is wide, so it needs masks of its own size and its own
    // centre, (128, 256), in place of kSize and kCentre.
    Mask all(256, 512);
    Pen pen(all, {128.0f, 256.0f}, 1.0f);
    pen.rect({0.0f, 0.0f}, {256.0f, 512.0f});
    canvas.paint(all, Colour(1.0f, 0.97f, 0.9f, 1.0f));
    Mask core(256, 512);
    Pen inner(core, {128.0f, 256.0f}, 1.0f);
    // The 200 x 440 core leaves a warm border of 28 pixels at the sides and 36 at the top and
    // bottom. At 80 % white, a little of the warm tone still comes through the middle.
    inner.roundRect({0.0f, 0.0f}, {200.0f, 440.0f}, 60.0f);
    canvas.paint(core, Colour(1.0f, 1.0f, 1.0f, 0.8f));
    return canvas;
}

}  // namespace

// Several names may share a glyph, as "AE-Rotating" and "3D Wand Rotate Button" do, so a change to
// one glyph can alter several images. To add an image, give it a name here and a glyph that exists
// in glyphs().
std::vector<ImageEntry> buttonImages() {
    return {
        // The fixed panel.
        mainButton("Vantiro Main Button", "none"),
        round("Vantiro Bookbag Button", "backpack"),
        round("Vantiro Settings Button", "gear"),
        round("Home Button", "home"),
        round("3D Stickers Button", "star"),
        round("3D Decorations Button", "cactus"),
        round("3D Brush Button", "brush"),
        round("VR Walk Button", "plane"),
        round("Debug Button", "bug"),
        round("Flash On Button", "bolt"),
        round("Flash Off Button", "bolt off"),
        round("Reset Button", "reset", kRed),
        round("Exit Button", "cross"),
        round("Vantiro Blank Button", "none"),
        // Tool sub-panels.
        bare("Flash On Buttonless", "bolt"),
        bare("Flash Off Buttonless", "bolt off"),
        round("Flip Camera", "flip camera"),
        round("Brush Cube", "cube"),
        round("Brush Sphere", "sphere"),
        bare("3D Brush (Buttonless)", "brush"),
        bare("3D Sticker (buttonless)", "star"),
        bare("3D Sticker (3D Mode)", "sticker 3d"),
        round("3D Wand Button", "wand"),
        round("Decoration Palette Button", "palette"),
        bare("Vantiro Settings (Buttonless)", "gear"),
        round("Vantiro Delete", "trash", kRed),
        round("Previous Button", "previous"),
        round("Next Button", "next"),
        round("AE-Scaling", "scale"),
        round("AE-Rotating", "rotate"),
        round("3D Wand Move Button", "move"),
        round("3D Wand Rotate Button", "rotate"),
        round("3D Wand Scale Button", "scale"),
        bare("3D Wand Move", "move"),
        bare("3D Wand Rotate", "rotate"),
        bare("3D Wand Scale", "scale"),
        bare("Camera (Buttonless)", "camera"),
        round("Left Hand Button", "left hand"),
        round("Right Hand Button", "right hand"),
        round("3D Tools Button", "tools"),
        round("Battery High", "battery high"),
        round("Battery Low", "battery low"),
        round("Battery High Safety Mode", "battery high safety", kTeal),
        round("Battery Low Safety Mode", "battery low safety", kTeal),
        // Main-button actions.
        mainButton("3D Brush", "brush"),
        mainButton("Sticker Icon", "star"),
        mainButton("Vantiro Place Button", "place"),
        mainButton("Camera Final", "camera"),
        mainButton("3D Ruler", "ruler"),
        mainButton("Tickwell Play Button", "stopwatch play"),
        mainButton("Tickwell Pause Button", "stopwatch pause"),
        mainButton("Vantiro Anchor Button", "anchor"),
        mainButton("3D Prediction Button", "prediction"),
        mainButton("Search", "magnifier"),
        mainButton("VR Walk", "plane"),
        round("Timer Plus Button", "timer plus"),
        round("Timer Minus Button", "timer minus"),
        round("Save Photo Button", "save"),
        round("Load Save Button", "load"),
        round("Delete Photo Button", "trash", kRed),
        round("3D Camera Button", "camera 3d"),
        round("Bookbag Button (First Person)", "backpack", kTeal),
        round("Settings Button (First Person)", "gear", kTeal),
        // Media.
        round("Music Player Play Icon", "play"),
        round("Music Player Pause Icon", "pause"),
        round("Music Player Previous Icon", "skip back"),
        round("Music Player Next Icon", "skip forward"),
        round("Music Button", "music"),
        round("Music Button(vr)", "speaker"),
        round("Mute Button", "speaker muted"),
        round("Unmute Button", "speaker"),
        // The shortcut cursor, spawning and ratings.
        round("3D Art Supplies Button", "art supplies"),
        round("Plus Button", "plus", kTeal),
        round("Rate Button", "star outline", kGold),
        bare("Rate (Buttonless)", "star outline"),
        round("Vantiro Spawn Dog", "spawn dog", kTeal),
        round("Vantiro Spawn Fish", "spawn fish", kTeal),
        round("Vantiro Spawn Dolphin", "spawn dolphin", kTeal),
        round("Vantiro Spawn Whale", "spawn whale", kTeal),
        round("Vantiro Spawn Butterfly", "spawn butterfly", kTeal),
        round("Vantiro Spawn Jellyfish", "spawn jellyfish", kTeal),
        // Creature cards of the info bar.
        info("Mindloom Agent - Dog", "dog"),
        info("Mindloom Agent - Fish", "fish"),
        info("Mindloom Agent - Dolphin", "dolphin"),
        info("Mindloom Agent - Whale", "whale"),
        info("Mindloom Agent - Butterfly", "butterfly"),
        info("Mindloom Agent - Jellyfish", "jellyfish"),
        info("UFO", "saucer"),
        {"Front Facing Flash", frontFacingFlash},
    };
}

}  // namespace vantiro::content
