/*
 * Hands a score to an outside program and takes its answer as the script result. PostScore first
 * rewrites config.dat, because the program gets the path of that file as its last argument, then
 * waits while window events keep running, and turns the text answer into Triggers.Result. The
 * result is written only at the end, so an early return or a raised error leaves the previous one
 * in place.
 */
#include "engine/triggers/score_posting.h"

#include <string>
#include <vector>

#include "engine/base/engine_error.h"
#include "engine/base/error_policy.h"
#include "engine/data/definition.h"
#include "engine/data/level_file.h"
#include "engine/data/parse_number.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {
namespace {

void CriticalError(const std::string& text) {
    platform::Plat().window->MessageBox(text, platform::kMbOkOnly | platform::kMbCritical, "Error");
}

}  // namespace

void PostScore(int32_t& userScore, int32_t& gameDifficulty, int32_t& level) {
    if (Settings.ScoreServiceProgram.empty())
        throw EngineError(kErrCannotCreateObject, "The score service is not set up");
    if (Def.GameCode != Settings.ScoreServiceGameCode) {
        CriticalError("Scores of this game cannot be posted.");
        return;
    }
    // config.dat holds the player's details for the service: its second and third fields
    // are the service's own and are kept as found.
    const std::string path = ResolvePath(Shell.Folders.UserFolder + "config.dat");
    std::string kept1, kept2;
    std::string bytes;
    // A file that cannot be read leaves both kept fields empty, and an error partway keeps the
    // fields read so far.
    if (ReadFileBytes(path, bytes)) {
        LevelReader r(bytes);
        IgnoreErrors([&] {
            // Read only to step past the first field, which is written anew from the settings.
            r.ReadText();
            kept1 = r.ReadText();
            kept2 = r.ReadText();
        });
    }
    LevelWriter w;
    w.Items(Settings.ScoreServiceName);
    w.Items(kept1);
    w.Items(kept2);
    // A failed save is reported but does not stop the posting.
    if (!WriteFileAtomic(path, w.Text(), 0600))
        TellNotSaved("Score service details", path, LastFileError());

    std::string answer;
    // The order differs from the parameters: score 1200 on level 3 at difficulty 2 is sent as
    // 1200, 3, 2.
    const std::vector<std::string> argv{Settings.ScoreServiceProgram, std::to_string(userScore),
                                        std::to_string(level), std::to_string(gameDifficulty),
                                        path};
    // The game waits for the answer, but its window and sounds go on meanwhile.
    const auto keepAlive = [] { WaitPass(0, DoEvents); };
    if (!platform::Plat().programs->Ask(argv, Settings.ScoreServiceTimeout, answer, keepAlive))
        throw EngineError(kErrCannotCreateObject, "The score service did not answer");
    if (answer == "-1") {
        CriticalError("Config file not found!");
        return;
    }
    if (answer.empty()) answer = "0";
    Triggers.Result = ToSingle(ParseNumber(answer));
}

}  // namespace vorrik
