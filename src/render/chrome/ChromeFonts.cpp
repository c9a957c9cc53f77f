#include "render/chrome/ChromeFonts.h"

namespace vantiro {

ChromeFonts::ChromeFonts(const ContentLocator& content) : catalog_(content) {}

TextPainter* ChromeFonts::painterFor(const Font& font) {
    // The bold flag picks the bold system face; other families have one face here.
    const std::string name = font.bold && font.name == FontCatalog::systemFontName
                                 ? std::string(FontCatalog::systemBoldFontName)
                                 : font.name;
    auto it = byCatalogName_.find(name);
    if (it == byCatalogName_.end()) {
        std::unique_ptr<TextPainter> painter;
        if (const auto file = catalog_.fontFile(name)) painter = TextPainter::fromFile(*file);
        // A failed name is remembered as null so it is not retried (and logged) every frame.
        it = byCatalogName_.emplace(name, std::move(painter)).first;
    }
    return it->second ? it->second.get() : defaultTextPainter();
}

}  // namespace vantiro
