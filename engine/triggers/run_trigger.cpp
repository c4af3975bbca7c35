#include "engine/triggers/run_trigger.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/data/data_state.h"
#include "engine/data/row_types.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/arithmetic.h"
#include "engine/triggers/attribute_rows.h"
#include "engine/triggers/calls.h"
#include "engine/triggers/cell_rows.h"
#include "engine/triggers/conditions.h"
#include "engine/triggers/creation_rows.h"
#include "engine/triggers/destruction_rows.h"
#include "engine/triggers/engine_parameters.h"
#include "engine/triggers/event_timers.h"
#include "engine/triggers/level_change_rows.h"
#include "engine/triggers/owner_properties.h"
#include "engine/triggers/path_rows.h"
#include "engine/triggers/script_functions.h"
#include "engine/triggers/sound_rows.h"
#include "engine/triggers/speech_rows.h"
#include "engine/triggers/trace.h"
#include "engine/triggers/trigger_state.h"
#include "engine/triggers/triggering_source.h"
#include "engine/world/obstruction_index.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

void GotoRow(TriggerRun&, TriggerRecord&) {}

// The behaviour of each row type; a gap is a bad row type.
constexpr std::array<RowBehaviour, RowType::kLast + 1> kBehaviours = [] {
    std::array<RowBehaviour, RowType::kLast + 1> b{};
    b[RowType::kPlaySound] = PlaySoundRow;
    b[RowType::kSetAttribute] = SetAttributeRow;
    b[RowType::kSetAttributeOff] = ClearAttributeRow;
    b[RowType::kIfAttribute] = IfAttributeRow;
    b[RowType::kIfCellStatus] = IfCellStatusRow;
    b[RowType::kIfExists] = IfExistsRow;
    b[RowType::kSetAmbient] = SetAmbientRow;
    b[RowType::kTeleportCharacter] = TeleportCharacterRow;
    b[RowType::kChangeLevel] = ChangeLevelRow;
    b[RowType::kExecuteKeystroke] = ExecuteKeystrokeRow;
    b[RowType::kSayVariable] = SayVariableRow;
    b[RowType::kSetCellStatus] = SetCellStatusRow;
    b[RowType::kRemove] = RemoveRow;
    b[RowType::kWaitSeconds] = WaitSecondsRow;
    b[RowType::kIfRandom] = IfRandomRow;
    b[RowType::kEndGame] = EndGameRow;
    b[RowType::kDestroyRegion] = DestroyRegionRow;
    b[RowType::kDestroyBio] = DestroyBioRow;
    b[RowType::kDestroyAll] = DestroyAllRow;
    b[RowType::kIfCharacterProximity] = IfCharacterProximityRow;
    b[RowType::kTeleport] = TeleportRow;
    b[RowType::kSetCharacter] = SetCharacterRow;
    b[RowType::kSoundRoutine] = SoundRoutineRow;
    b[RowType::kIf] = CompareRow;
    b[RowType::kCompareEqual] = CompareEqualRow;
    b[RowType::kSetVariable] = SetVariableRow;
    b[RowType::kCalculate] = CalculateRow;
    b[RowType::kSetStepSounds] = SetStepSoundsRow;
    b[RowType::kSetSound] = SetSoundRow;
    b[RowType::kUserMenu] = UserMenuRow;
    b[RowType::kSetTriggering] = SetTriggeringRow;
    b[RowType::kSetValue] = SetValueRow;
    b[RowType::kIfTriggeredBy] = IfTriggeredByRow;
    b[RowType::kSetPath] = SetPathRow;
    b[RowType::kSetWeaponHit] = SetWeaponHitRow;
    b[RowType::kDebug] = DebugRow;
    b[RowType::kCall] = CallRow;
    b[RowType::kReturn] = ReturnRow;
    b[RowType::kTriggerPrompt] = TriggerPromptRow;
    b[RowType::kExecuteFunction] = ExecuteFunctionRow;
    b[RowType::kTextSpeech] = TextSpeechRow;
    b[RowType::kSaveLevel] = SaveLevelRow;
    b[RowType::kCreate] = CreateRow;
    b[RowType::kGoto] = GotoRow;
    return b;
}();

// The last row a run may reach: the count, as far as the table holds rows.
int32_t LastTriggerRow() {
    return std::min<int32_t>(Data.TriggerCount,
                             static_cast<int32_t>(Data.TriggerTable.UpperBound()));
}

// The run takes place where the monster or object row stands.
template <class Record>
void StartAt(TriggerRun& run, const Record& row) {
    run.TriggeringX = row.PositionX;
    run.TriggeringY = row.PositionY;
    run.TriggeringZ = row.PositionZ;
}

void SetStartContext(TriggerRun& run, int32_t sourceKind, int32_t sourceIndex) {
    switch (sourceKind) {
        case kSourceMonster:
            run.TriggeringSoundSource = -sourceIndex;
            run.TriggeringMonster = sourceIndex;
            run.TriggeringObject = Triggers.CurrentObject;
            // A row outside the table is a failing step that leaves the position at 0.
            TriggerStep(run, [&] { StartAt(run, MonsterRow(sourceIndex)); });
            break;
        case kSourceObject:
            run.TriggeringMonster = Triggers.CurrentMonster;
            if (sourceIndex <= Data.ObjectCount) {
                run.TriggeringSoundSource = sourceIndex;
                run.TriggeringObject = sourceIndex;
                TriggerStep(run, [&] { StartAt(run, ObjectRow(sourceIndex)); });
            }
            break;
        case kSourcePlace:
            run.TriggeringX = Triggers.RegionHitX;
            run.TriggeringY = Triggers.RegionHitY;
            run.TriggeringZ = Triggers.RegionHitZ;
            run.TriggeringMonster = Triggers.CurrentMonster;
            run.TriggeringObject = Triggers.CurrentObject;
            break;
        case kSourcePlayer:
            run.TriggeringX = World.PlayerX;
            run.TriggeringY = World.PlayerY;
            run.TriggeringZ = World.PlayerZ;
            run.TriggeringMonster = Triggers.CurrentMonster;
            run.TriggeringObject = Triggers.CurrentObject;
            break;
        default:
            break;
    }
    run.SourceKind = sourceKind;
}

// The owner of the row becomes the context's monster or object. The cached row is trusted
// while it is not 0; a failed lookup is repeated the next time.
void TakeOwner(TriggerRun& run, TriggerRecord& row) {
    if (row.TriggerOwnerKind == 1) {
        if (row.TriggerOwnerIndex == 0) row.TriggerOwnerIndex = FindMonsterById(row.TriggerOwnerId);
        run.TriggeringMonster = row.TriggerOwnerIndex;
    } else {
        if (row.TriggerOwnerIndex == 0) row.TriggerOwnerIndex = FindObjectById(row.TriggerOwnerId);
        run.TriggeringObject = row.TriggerOwnerIndex;
    }
}

void Dispatch(TriggerRun& run, TriggerRecord& row) {
    const RowBehaviour behaviour = RowBehaviourOf(row.TriggerType);
    if (!behaviour) {
        run.Flow = RowFlow::BadType;
        return;
    }
    try {
        behaviour(run, row);
    } catch (const EngineError& e) {
        ReportFailingStep(run, e);
    }
}

// The next row after a row that left the choice to the links; 0 ends the chain.
int32_t SelectLink(TriggerRun& run) {
    if (run.ConditionResult == 2) {
        run.RowPassed = false;
        if (Triggers.DebugLevel >= 2) TriggerStep(run, [] { TraceFailure(); });
    }
    if (!Data.TriggerTable.Contains(run.Row)) return 0;
    const TriggerRecord& row = Data.TriggerTable[run.Row];
    int32_t next = 0;
    if (row.TriggerNext > 0 && run.RowPassed)
        next = row.TriggerNext;
    else if (row.TriggerElse > 0 && run.ConditionResult == 2)
        next = row.TriggerElse;
    return next <= LastTriggerRow() ? next : 0;
}

// The row's label and source line, for the reports that name it.
std::string RowNamed(int32_t row) {
    if (!Data.TriggerTable.Contains(row)) return {};
    const TriggerRecord& r = Data.TriggerTable[row];
    return r.TriggerName + " " + r.TriggerLine;
}

// A run stopped for the engine's sake, once for all the runs nested together: in designer
// mode a box that names the row, otherwise a line in error.log.
void ReportStoppedRun(const std::string& why, int32_t row) {
    if (Triggers.NestStopped) return;
    Triggers.NestStopped = true;
    const std::string where = RowNamed(row);
    if (Settings.DeveloperMode) {
        AskMsgBox(why + " in line " + where, platform::kMbCritical, "Error! ");
        return;
    }
    Shell.Err.Clear();
    LogError("RunTrigger: " + why + " at trigger " + where);
}

// One more row for the runs under way; false when the run must stop instead. Before every
// row it looks for a request to end the program (a signal, the window's close), which ends
// it here as everywhere else, so that a chain that never ends cannot hold the program
// however slow its rows are. The window keeps that look cheap: a flag, and its events
// fetched at most every 50 ms.
bool TakeRowFromBudget(const TriggerRun& run) {
    ++Triggers.NestRows;
    if (platform::Plat().window->QuitWaiting()) QuitProgram();
    if (Triggers.NestStopped) return false;
    if (Triggers.NestRows <= Triggers.ChainRowBudget) return true;
    ReportStoppedRun(
        "Endless trigger chain stopped after " + std::to_string(Triggers.ChainRowBudget) + " rows",
        run.Row);
    return false;
}

// Marks a run under way for as long as it lasts; the outermost run starts the row count.
// A chain may move, add or remove any monster or object, so the obstruction index stands
// aside while it runs and is built again at its next use.
class RunUnderWay {
  public:
    RunUnderWay() : depth_(Triggers.RunDepth) {
        if (depth_ == 0) {
            Triggers.NestRows = 0;
            Triggers.NestStopped = false;
        }
        Triggers.RunDepth = depth_ + 1;
    }
    ~RunUnderWay() { Triggers.RunDepth = depth_; }
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;

  private:
    int32_t depth_;
    const ObstructionIndexPause index_{true};
};

}  // namespace

RowBehaviour RowBehaviourOf(int32_t type) {
    return type >= 0 && type <= RowType::kLast ? kBehaviours[static_cast<std::size_t>(type)]
                                               : nullptr;
}

bool LevelLoadedDuringRow(const TriggerRun& run) {
    return run.RowLoads.LevelLoaded();
}

MonsterRecord& MonsterRow(int32_t row) {
    if (row > Data.MonsterCount) ThrowSubscript();
    return Data.MonsterTable[row];
}

ObjectRecord& ObjectRow(int32_t row) {
    if (row > Data.ObjectCount) ThrowSubscript();
    return Data.ObjectTable[row];
}

void ContinueAt(TriggerRun& run, int32_t row) {
    if (row < 1 || row > LastTriggerRow()) {
        run.Flow = RowFlow::End;
        return;
    }
    run.Flow = RowFlow::Continue;
    run.ContinueAt = row;
}

void ReportFailingStep(const TriggerRun& run, const EngineError& error) {
    if (!Settings.DeveloperMode) return;
    std::string text = error.Description + " in line ";
    // After a level load the row number belongs to the new table: it names nothing.
    if (Data.TraceFlag != 0 && !LevelLoadedDuringRow(run)) text += RowNamed(run.Row);
    AskMsgBox(text, platform::kMbInformation, "Error! ");
}

void RunTrigger(int32_t trigger, int32_t sourceKind, int32_t sourceIndex, int32_t attribute) {
    if (Input.LevelBuildingMode) return;
    // A start row outside the table (a stale row left by a failed script load) runs nothing.
    if (trigger < 1 || trigger > LastTriggerRow()) return;
    if (Triggers.RunDepth >= kMaxRunNesting) {
        ReportStoppedRun(
            "Trigger chains nested more than " + std::to_string(kMaxRunNesting) + " deep", trigger);
        return;
    }
    const RunUnderWay underWay;
    TriggerRun run;
    run.Row = trigger;
    run.Attribute = attribute;
    run.SourceIndex = sourceIndex;
    SetStartContext(run, sourceKind, sourceIndex);
    if (Triggers.DebugLevel >= 1) TraceRunStart(run);

    for (;;) {
        if (!TakeRowFromBudget(run)) return;
        TriggerRecord& row = Data.TriggerTable[run.Row];
        run.RowPassed = true;
        run.ConditionResult = 0;
        run.Flow = RowFlow::Links;
        run.RowLoads = {};
        if (row.TriggerType != RowType::kIfTriggeredBy && row.TriggerOwnerId > 0)
            TakeOwner(run, row);
        if (Triggers.DebugLevel >= 1) TraceRowHead(run, row);
        Dispatch(run, row);
        // A level loaded during the row replaced the table that the run's links lead into.
        if (LevelLoadedDuringRow(run)) return;

        switch (run.Flow) {
            case RowFlow::End:
                return;
            case RowFlow::Continue:
                run.Row = run.ContinueAt;
                continue;
            case RowFlow::BadType:
                if (Settings.DeveloperMode) {
                    AskMsgBox(
                        "Bad Trigger type. Could be a missing trigger or a script and "
                        "level reload are required.",
                        platform::kMbCritical, "Error ");
                    return;
                }
                break;  // outside designer mode the row passes
            case RowFlow::Links:
                break;
        }
        const int32_t next = SelectLink(run);
        if (next > 0) {
            run.Row = next;
            continue;
        }
        if (run.ViewRefreshPending) TriggerStep(run, [] { RefreshPlayerView(true); });
        return;
    }
}

}  // namespace vorrik
