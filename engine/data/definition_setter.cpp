/*
 * Changes one definition setting while the game runs, from a number or text given by a script.
 * SetDefinitionValue looks up the line in the same catalogue that the file read uses. Rules with
 * effects or storage of their own are handled in its switch, and the rest go through Convert and
 * AssignDefinitionField.
 */
#include "engine/data/definition_setter.h"

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/definition_table.h"
#include "engine/data/parse_number.h"
#include "engine/platform/platform.h"
#include "engine/shell/upcalls.h"

namespace vorrik {

namespace {

// A number becomes text in plain decimal notation, never in exponent form.
std::string AsText(const ScriptSetting& value) {
    if (const double* d = std::get_if<double>(&value)) return PlainNumberText(*d);
    return std::get<std::string>(value);
}

// Keeps the type that was given: the text "12" stays text here, where AsNumber would turn it into
// 12.
Variant AsGiven(const ScriptSetting& value) {
    if (const double* d = std::get_if<double>(&value)) return Variant(*d);
    return Variant(std::get<std::string>(value));
}

// Converted by the platform's own rules: no decimal-comma swap here.
double AsNumber(const ScriptSetting& value) {
    if (const double* d = std::get_if<double>(&value)) return *d;
    return TextToNumberOrError(std::get<std::string>(value));
}

DefinitionValue Convert(const DefinitionLine& entry, const ScriptSetting& value) {
    // The run-time form is looked at before the kind, so a line marked AsText takes text whatever
    // its kind says.
    switch (entry.Run) {
        case RunTime::AsText:
            return AsText(value);
        case RunTime::AsTrimmedText:
            return TrimBlanks(AsText(value));
        default:
            break;
    }
    switch (entry.Kind) {
        case LineKind::TrimmedText:
            return TrimBlanks(AsText(value));
        case LineKind::Int16:
            return RoundToInt16(AsNumber(value));
        case LineKind::Int32:
            return RoundToInt32(AsNumber(value));
        case LineKind::Single:
            return ToSingle(AsNumber(value));
        case LineKind::Boolean:
            return AsNumber(value) != 0;
        case LineKind::Number:
            return AsGiven(value);
        // UpperText lines come here too: text set at run time keeps its case, while the file read
        // turns it into capitals.
        default:
            return AsText(value);
    }
}

}  // namespace

void SetDefinitionValue(float line, const ScriptSetting& value, int32_t part) {
    const DefinitionLine* entry = FindDefinitionLine(line);
    // An unknown line, or one closed to run-time changes, is passed over without an error and
    // without converting the value.
    if (!entry || entry->Run == RunTime::No) return;
    auto* window = platform::Plat().window;
    switch (entry->Rule) {
        case LineRule::Title:
            Def.GameTitle = AsText(value);
            window->Ctl(platform::Control::LBLTitle1).text = Def.GameTitle;
            EnsureMainWindow(window->Ctl(platform::Control::LBLTitle1).text);
            return;
        case LineRule::Subtitle:
            // At run time this line names the window, not the second label.
            EnsureMainWindow(AsText(value));
            return;
        case LineRule::Song:
            SetSongFromText(AsText(value));
            return;
        case LineRule::MinDistance:
            // The factor is 1000 x 2.5 = 2500, so 2 gives 5000 here, where the same number in the
            // file gives 250.
            Def.SoundMinDistance = ToSingle(ToSingle(AsNumber(value)) * 1000.0 * 2.5);
            return;
        case LineRule::TurnRate:
            // The value is kept as given; its single copy is a number or a failure.
            Def.QuarterTurnRate = AsGiven(value);
            // If the text is no number, this fails after QuarterTurnRate has already taken the new
            // value.
            Def.TurnInterval = ToSingle(AsNumber(value));
            return;
        case LineRule::SaveSlots:
            Def.SaveSlotCount = CheckedSaveSlotCount(RoundToInt32(AsNumber(value)));
            return;
        case LineRule::NumberParts:
            // Parts count from 1 and the table of fields from 0, so part 1 sets Numbers[0]. A part
            // out of range changes nothing, and its value is not converted either.
            if (part >= 1 && part <= entry->Parts)
                Def.*entry->Numbers[part - 1] = ToSingle(AsNumber(value));
            return;
        case LineRule::NameParts:
            // Names are stored from index 1, so the part serves as the index unchanged.
            if (part >= 1 && part <= entry->Parts)
                (Def.*entry->Names)[part] =
                    entry->TrimPartsAtRunTime ? TrimBlanks(AsText(value)) : AsText(value);
            return;
        // The index comes from the catalogue entry, and `part` is ignored.
        case LineRule::NameEntry:
            (Def.*entry->Names)[entry->Parts] = AsText(value);
            return;
        default:
            break;
    }
    AssignDefinitionField(entry->Field, Convert(*entry, value));
    // Looks at the volume just stored, so it has to follow the assignment.
    if (entry->Rule == LineRule::StepEchoVolume && Def.StepEchoVolume < -5000)
        Def.StepEchoOption = 0;
}

}  // namespace vorrik
