// The tutorials' state: the eleven completion flags (stored under their own
// names), the running tutorial and its pending steps.
#pragma once

#include "core/FieldTable.h"

#include <string>
#include <vector>

namespace vantiro {

struct TutorialState {
    bool introTutComplete = false;
    bool artTutComplete = false;
    bool predictTutComplete = false;
    bool minigamesTutComplete = false;
    bool stickerTutComplete = false;
    bool decorationTutComplete = false;
    bool brushTutComplete = false;
    bool settingsTutComplete = false;
    bool advancedSettingsTutComplete = false;
    bool cinematicTutComplete = false;
    bool rulerTutComplete = false;
    std::string tutName;
    std::vector<std::string> steps;
    bool vrTutCompletedThisSession = false;

    // The stored flags: each key is the field's own name. The settings
    // store, the tutorial erase and the dump all read this one table.
    static constexpr auto flags() {
        using S = TutorialState;
        return std::tuple{VANTIRO_FIELD(S, introTutComplete),      VANTIRO_FIELD(S, artTutComplete),
                          VANTIRO_FIELD(S, predictTutComplete),    VANTIRO_FIELD(S, minigamesTutComplete),
                          VANTIRO_FIELD(S, stickerTutComplete),    VANTIRO_FIELD(S, decorationTutComplete),
                          VANTIRO_FIELD(S, brushTutComplete),      VANTIRO_FIELD(S, settingsTutComplete),
                          VANTIRO_FIELD(S, advancedSettingsTutComplete), VANTIRO_FIELD(S, cinematicTutComplete),
                          VANTIRO_FIELD(S, rulerTutComplete)};
    }
    static constexpr auto fields() {
        using S = TutorialState;
        return std::tuple_cat(flags(), std::tuple{VANTIRO_FIELD(S, tutName), VANTIRO_FIELD(S, steps),
                                                  VANTIRO_FIELD(S, vrTutCompletedThisSession)});
    }
};

}  // namespace vantiro
