/*
 * Creates a monster or an object at run time and makes it the run's triggering monster or object.
 * A table row is allocated first, its number is handed to a script variable if one is named, and
 * the row is then filled from a template, from the previous triggering one, or from row 0. A
 * monster made from a template also brings the objects its template carries. Filling is split into
 * separate TriggerSteps, so one failing part does not stop those after it.
 */
#include "engine/triggers/creation_rows.h"

#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/triggers/row_targets.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"

namespace vorrik {

namespace {

constexpr int32_t kCreateMonster = 1;
constexpr int32_t kCreateObject = 2;

// A row for the new monster or object; 0 when the table is at its limit of 32,767 rows
// with none free, which creates nothing (told in designer mode).
int32_t NewRow(const TriggerRecord& row, int32_t (*allocate)(), const char* what) {
    // Only an EngineError is turned into 0; other exceptions pass through to the caller.
    try {
        return allocate();
    } catch (const EngineError&) {
        if (Settings.DeveloperMode)
            AskMsgBox(std::string("No room for another ") + what + ". Nothing created in line " +
                          row.TriggerLine,
                      platform::kMbOkOnly, "Error!");
        return 0;
    }
}

// GIVING: the new row's number goes into the variable before the row is filled.
void GiveRow(TriggerRun& run, const TriggerRecord& row, int32_t created) {
    TriggerStep(run, [&] {
        const int32_t n = ScriptInt32(row.TriggerValue1);
        // Variable number 0 means the script did not ask for the new row's number.
        if (n == 0) return;
        run.WorkValue = Variant::Integer(created);
        SetScriptVariable(run, n);
    });
}

// Resolves the object's trigger name to a number. An object without a name keeps the number it
// has, and a failing lookup stays inside the step.
void LookUpObjectTrigger(const TriggerRun& run, const TriggerRecord& row, int32_t o,
                         const char* messageHead) {
    TriggerStep(run, [&] {
        ObjectRecord& r = Data.ObjectTable[o];
        if (!r.TriggerName.empty())
            r.TriggerNumber = DecorateTriggerLabel(r.TriggerName, messageHead, row);
    });
}

// The objects that monster template t carries come along, each carried by the new monster.
void CreateCarriedObjects(TriggerRun& run, const TriggerRecord& row, int32_t t, int32_t m) {
    for (int32_t i = 1; i <= Data.ObjectTemplateCount; ++i) {
        bool carried = false;
        // Each template is read in its own step with carried reset to false, so one that cannot be
        // read is skipped and the scan goes on.
        TriggerStep(run, [&] {
            const ObjectRepositoryRow& r = Data.ObjectRepository[i];
            carried = r.MonsterNumber == t && r.ObjectType > 0;
        });
        if (!carried) continue;
        const int32_t o = NewRow(row, AllocateObjectRow, "object");
        // With the object table full, further templates would fail as well, so the scan ends;
        // objects already created stay.
        if (o == 0) return;
        // After the scan the run's triggering object is the last carried object created, not the
        // one the run began with.
        run.TriggeringObject = o;
        TriggerStep(run, [&] {
            // The order matters: row 0 gives the starting state, the template goes over it, and
            // the owner is set last. A template names its owner by template number, but a live
            // object by monster row, so template 7 may become row 42 here.
            InitObjectRow(0, o);
            RepositoryToObject(o, i);
            Data.ObjectTable[o].MonsterNumber = m;
        });
        LookUpObjectTrigger(run, row, o,
                            "Error finding trigger from created object belonging to monster. "
                            "Trigger name not found in line ");
    }
}

void CreateMonster(TriggerRun& run, const TriggerRecord& row) {
    // Kept before TriggeringMonster is overwritten, since the copy below needs the earlier
    // monster.
    const int32_t model = run.TriggeringMonster;
    const int32_t m = NewRow(row, AllocateMonsterRow, "monster");
    if (m == 0) return;
    run.TriggeringMonster = m;
    GiveRow(run, row, m);
    int32_t t = 0;
    // A template number that cannot be read leaves t at 0, which selects the copy or blank form
    // below.
    TriggerStep(run, [&] { t = ScriptInt16(row.TriggerValue2); });
    if (t != 0) {
        TriggerStep(run, [&] {
            InitMonsterRow(0, m);
            RepositoryToMonster(m, t);
        });
        MonsterRecord& r = Data.MonsterTable[m];
        // The template's hit points become the original ones, which is what a later copy of this
        // monster starts with.
        r.OriginalHitPoints = r.HitPoints;
        r.DeathTime = kNoDeathPending;
        if (!r.TriggerName.empty())
            r.TriggerNumber =
                DecorateTriggerLabel(r.TriggerName, "Trigger name not found in line ", row);
        CreateCarriedObjects(run, row, t, m);
        return;
    }
    TriggerStep(run, [&] {
        // Owner kind 0 asks for a blank monster from row 0; any other kind copies the model.
        if (row.TriggerOwnerKind == 0) {
            InitMonsterRow(0, m);
        } else {
            InitMonsterRow(model, m);
            // The copy starts as the model started, not as it is now.
            Data.MonsterTable[m].HitPoints = Data.MonsterTable[m].OriginalHitPoints;
        }
    });
    // Set outside the step, so the new monster has no pending death even when filling failed or
    // the model was dying.
    Data.MonsterTable[m].DeathTime = kNoDeathPending;
}

// Follows the same path as CreateMonster, but a copied object keeps the model's current state and
// nothing else is created with it.
void CreateObject(TriggerRun& run, const TriggerRecord& row) {
    const int32_t model = run.TriggeringObject;
    const int32_t o = NewRow(row, AllocateObjectRow, "object");
    if (o == 0) return;
    run.TriggeringObject = o;
    GiveRow(run, row, o);
    int32_t t = 0;
    TriggerStep(run, [&] { t = ScriptInt16(row.TriggerValue2); });
    if (t != 0) {
        TriggerStep(run, [&] {
            InitObjectRow(0, o);
            RepositoryToObject(o, t);
        });
        LookUpObjectTrigger(run, row, o,
                            "Error finding trigger from created object. Trigger name not found in "
                            "line ");
        return;
    }
    TriggerStep(run, [&] { InitObjectRow(row.TriggerOwnerKind == 0 ? 0 : model, o); });
}

}  // namespace

void CreateRow(TriggerRun& run, TriggerRecord& row) {
    // A text in the kind field creates nothing, as does any number other than 1 or 2.
    if (!row.TriggerValue3.IsNumber()) return;
    if (row.TriggerValue3.Number == kCreateMonster)
        CreateMonster(run, row);
    else if (row.TriggerValue3.Number == kCreateObject)
        CreateObject(run, row);
}

}  // namespace vorrik
