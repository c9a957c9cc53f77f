// The tutorials' state: the eleven completion flags (stored under their own
// names), the running tutorial, its pending steps and its timers.
#pragma once

#include "core/FieldTable.h"

#include "platform/foundation/Timer.h"

#include <memory>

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
    // The blink of the button a tutorial (or a recording) asks for; the
    // clock's timer is the clock's alone.
    std::shared_ptr<Timer> blinkTimer = std::make_shared<Timer>();
    // The next step of the flight tutorial, which runs on timers.
    std::shared_ptr<Timer> vrTutTimer = std::make_shared<Timer>();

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
                                                  VANTIRO_FIELD(S, vrTutCompletedThisSession),
                                                  VANTIRO_FIELD(S, blinkTimer), VANTIRO_FIELD(S, vrTutTimer)});
    }
};

}  // namespace vantiro
