#pragma once
#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's monster-path commands.

// Code 811: starts recording a monster path.
BuilderEnd BuilderStartPath(KeyContext& key);
// Code 812: stops recording it.
BuilderEnd BuilderStopPath(KeyContext& key);
// Code 813: deletes a monster path.
BuilderEnd BuilderDeletePath(KeyContext& key);
// Code 814: writes a monster path's picture.
BuilderEnd BuilderMapPath(KeyContext& key);

}  // namespace vorrik
