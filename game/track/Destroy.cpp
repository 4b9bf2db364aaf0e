/*
 * Destroys the object of an entering collider when it is tagged Road and ignores the others;
 * Actiate switches the remover's object on.
 */
#include "game/track/Destroy.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

void Destroy::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->CompareTag("Road")) engine::Destroy(other.gameObject());
}

void Destroy::Actiate() {
  gameObject()->SetActive(true);
}
