/*
 * Keeps a material's named floats in a plain list searched from the front; SetFloat overwrites a
 * name already there, so each name appears once and the first match is the answer.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(std::string_view property, float fallback) const {
  for (const auto& [k, v] : floats_)
    if (k == property) return v;
  return fallback;
}

void Material::SetFloat(std::string_view property, float value) {
  for (auto& [k, v] : floats_)
    if (k == property) {
      v = value;
      return;
    }
  floats_.emplace_back(std::string(property), value);
}

bool Material::HasFloat(std::string_view property) const {
  for (const auto& kv : floats_)
    if (kv.first == property) return true;
  return false;
}

}  // namespace engine
