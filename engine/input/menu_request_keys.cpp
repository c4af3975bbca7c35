#include "engine/input/menu_request_keys.h"

#include "engine/input/activities.h"
#include "engine/input/input_state.h"

namespace vorrik {

void MenuRequestActivity(int activity, KeyContext&) {
    switch (activity) {
        case kActivityOptions:
            Input.OptionsRequest = true;
            break;
        case kActivitySave:
            Input.SaveRequest = true;
            break;
        case kActivitySoundHelp:
            Input.SoundHelpRequest = true;
            break;
        case kActivityHighScores:
            Input.HighScoresRequest = true;
            break;
        default:
            return;
    }
    Input.InMenu = true;
}

}  // namespace vorrik
