#include "engine/shell/upcalls.h"

namespace vorrik {

Upcalls Up;

}  // namespace vorrik
