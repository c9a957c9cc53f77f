// The chrome's fonts ("System", "System Bold", "Futura", ...) mapped through
// the font catalogue to font files, one text painter per file, opened on
// first use. A font that cannot be opened falls back to the default painter.
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/scene/FontCatalog.h"
#include "platform/ui/UILabel.h"
#include "render/chrome/TextPainter.h"

#include <map>
#include <memory>
#include <string>

namespace vantiro {

class ChromeFonts {
public:
    explicit ChromeFonts(const ContentLocator& content);

    // Null only when no font at all is installed.
    TextPainter* painterFor(const Font& font);

private:
    FontCatalog catalog_;
    std::map<std::string, std::unique_ptr<TextPainter>, std::less<>> byCatalogName_;
};

}  // namespace vantiro
