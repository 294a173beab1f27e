#include "common/raw_materials.h"

#include "common/context.h"

namespace common {

void HOLE_ROSTOFFE(Context& context, bool renew) {
  RawMaterials& raw = context.settings.rawMaterials;
  if (renew) raw = RawMaterials{};
}

}  // namespace common
