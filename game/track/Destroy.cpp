/*
 * Destroys the whole object behind a touching collider when it carries the road tag, and ignores
 * other contacts.
 */
#include "game/track/Destroy.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Tags.h"

void Destroy::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->CompareTag(tags::kRoad)) engine::Destroy(other.gameObject());
}

void Destroy::Actiate() {
  gameObject()->SetActive(true);
}
